#pragma once
// The run: prepares the raw table for every writer at once, asks the two
// questions several writers share, then calls the writer of every ticked
// program box in index order.
#include <string>

#include "core/run_failure.h"

namespace moltra {

class Session;

// A failure that ended a run, with the program whose writer was running
// (empty while the data were prepared or the shared questions asked).
class RunStepFailure : public RunFailure {
public:
    RunStepFailure(Kind kind, std::string program, const std::string& reason)
        : RunFailure(kind, reason), program_(std::move(program)) {}
    const std::string& program() const { return program_; }

private:
    std::string program_;
};

// Performs a run with the program selection of the Output Selections form.
// Any failure ends it at once as a RunStepFailure: no later step or writer
// runs, and the files written so far stay as far as they were written.
void fileCreation(Session& session);

// Tells the user that a run failed, where and why.
void reportRunFailure(Session& session, const RunStepFailure& failure);

}  // namespace moltra
