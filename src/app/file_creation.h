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
// Each writer's files replace those of the same names only when the writer
// has finished them all. A writer that refuses, or whose dialog the user
// leaves, changes no file, and the run goes on with the next program. Any
// failure ends the run at once as a RunStepFailure: no later step or
// writer runs, the failing writer's files stay as they were (its message
// names them), and those of the writers before it are written. Returns
// false when the user left a dialog of the preparation (repeat motifs,
// parent/offspring data): the run stopped before any writer, and said so.
bool fileCreation(Session& session);

// Tells the user that a run failed, where and why.
void reportRunFailure(Session& session, const RunStepFailure& failure);

}  // namespace moltra
