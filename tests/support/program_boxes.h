#pragma once
// A program's check box, looked up in the program table by what the user
// reads: its caption on Output Selections, or its name on the conversion
// form. Tests name programs so, and no test repeats the table's numbers.
#include <string_view>

#include <gtest/gtest.h>

#include "session/program_table.h"

namespace moltra::test {

inline int boxOf(std::string_view caption) {
    for (const ProgramEntry& row : programTable())
        if (caption == row.caption) return row.box;
    ADD_FAILURE() << "no program has the caption " << caption;
    return 0;
}

inline int boxOfConversionName(std::string_view name) {
    for (const ProgramEntry& row : programTable())
        if (row.conversionName && name == row.conversionName) return row.box;
    ADD_FAILURE() << "the conversion form lists no program as " << name;
    return 0;
}

}  // namespace moltra::test
