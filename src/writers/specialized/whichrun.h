#pragma once
// The WHICHRUN input files: the baseline populations, one "Pop" block each, and the populations of
// unknown origin in one block, as the user splits them.
namespace moltra {

class Session;

void whichRun(Session& session);

}  // namespace moltra
