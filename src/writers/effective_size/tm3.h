#pragma once
// TM3: the allele counts of two temporal samples, and a one-line state file
// with the time between them.
namespace moltra {

class Session;

void TM3(Session& session);

}  // namespace moltra
