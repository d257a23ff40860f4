#pragma once
// What the GENETIX writer shares beyond its writer (writers/writers.h).
namespace moltra {

class Session;

// The GENETIX file under another program's suffix and name (IDENTIX reads
// the same format).
void genetixFile(Session& session, const char* suffix, const char* program);

}  // namespace moltra
