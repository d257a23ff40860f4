#pragma once
// The one place that says everything about a target program: its check box
// index, caption, category heading and place on the Output Selections form,
// its writer, the name the conversion form lists it under, and the shared
// questions that ticking it asks before any writer runs. Both forms are
// built from the table. The index, not the screen position, is the order of
// a run. The rows are written in app/program_table.cpp, above every writer;
// their shape lives here, below the writers, so that the session can hold
// the table a run calls.
#include <array>

#include "session/program_headings.h"
#include "session/run_state.h"

namespace moltra {

// The rows of the program table; the table checks that it has this many.
inline constexpr int kProgramCount = 65;

struct ProgramEntry {
    int box;  // its check box index, which is its index in the table
    const char* caption;
    const char* heading;
    // Its place on Output Selections: the column of its heading (1, or 2 for
    // the second column of a heading that spans two) and its order in that
    // column from the top (1, 2, ...).
    int column;
    int order;
    // Never nullptr in the program's own table; a table put in its place may
    // leave a writer out, and that box is shown disabled, with its caption,
    // and can never be ticked by the user.
    Writer writer;
    // As the conversion form lists it; nullptr when no file is converted
    // into this program's format.
    const char* conversionName;
    bool asksRepeatMotifs;    // needs the repeat motif length of every locus
    bool asksParentOffspring; // needs to know whether the data hold parents, offspring or both
    // Its files hold alleles; those of pedigrees, traits and capture
    // histories hold none, so ticking them alone never tells the user about
    // alleles that round to one whole number.
    bool writesAlleles;
};

// A class rather than an alias, so that the session can hold a pointer to
// one after a declaration alone: only the files that read the rows see them,
// and a change of the rows rebuilds those files and no others.
struct ProgramTable : std::array<ProgramEntry, kProgramCount> {};

// The program's own table.
const ProgramTable& programTable();

}  // namespace moltra
