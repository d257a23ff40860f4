#pragma once
// What the run dispatch keeps in the session for the writers of a run. A
// writer's own picks (populations, sex codes, cohorts) never come here: they
// go from its chooser to its code as values.
#include <optional>

namespace moltra {

class Session;

// Every writer takes the session and returns when its files are written;
// it refuses with refuse() (session/messages.h) and fails by throwing.
using Writer = void (*)(Session&);

// session/program_table.h; declared here alone, so that the files that hold
// a session do not rebuild when a program's row changes.
struct ProgramTable;
const ProgramTable& programTable();

// The parent/offspring question's answer: parents only, offspring only, or
// parents and offspring.
enum class ParentOffspring { Parents = 1, Offspring = 2, Both = 3 };
inline bool hasParents(ParentOffspring answer) { return answer != ParentOffspring::Offspring; }
inline bool hasOffspring(ParentOffspring answer) { return answer != ParentOffspring::Parents; }

struct RunState {
    // The parent/offspring answer of the last run that asked it; empty until
    // a run asks. Set by the run dispatch before the first writer; read by
    // CERVUS, WHICHPARENTS, PROBMAX, FAMSPHERE, FAMOZ (empty reads as Both,
    // the dialog's own default), COLONY V2 and PARENTAGE (empty: no parents).
    std::optional<ParentOffspring> parentOffspring;
    ParentOffspring parentOffspringOrBoth() const { return parentOffspring.value_or(ParentOffspring::Both); }

    // The programs the Output Selections form offers and a run calls: the
    // program's own table, or one a test puts in its place before the form
    // is loaded.
    const ProgramTable* programs = &programTable();
};

}  // namespace moltra
