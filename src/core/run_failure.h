#pragma once
// A failure that ends a run (or an import) at once. The run button and the
// conversion form catch it and report it in a message box; nothing ends the
// program.
#include <stdexcept>
#include <string>

namespace moltra {

class RunFailure : public std::runtime_error {
public:
    enum class Kind {
        FileWrite,       // a file could not be opened for writing or written
        NotANumber,      // a box or cell that must hold a number does not
        Overflow,        // a value beyond the range of its type
        DivisionByZero,
        OutOfRange,      // a row or column outside the table
        FileRead,        // a source that could not be read
        Other,
    };

    RunFailure(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The user left a dialog of a writer (its close box or Escape) or gave it
// nothing to write: the writer's turn ends as a refusal does, nothing of it
// is written, and the run goes on with the next program. Not a
// std::exception, so that no handler of failures takes it for one.
struct TurnLeft {};

}  // namespace moltra
