#pragma once
// A program's check box, looked up in the program table by what the user
// reads: its caption on Output Selections, or its name on the conversion
// form. Tests name programs so, and no test repeats the table's numbers.
// Defined in program_boxes.cpp, so that the tests that name a program do not
// rebuild when a row of the table changes.
#include <string_view>

namespace moltra::test {

int boxOf(std::string_view caption);
int boxOfConversionName(std::string_view name);

// The folder of the heading that lists the program with this caption
// ("GENECLASS2" gives "specialized"), as the writers' tests and golden files
// name the headings, so that a test written for several programs finds each
// one's golden file under its own heading.
std::string_view headingOf(std::string_view caption);

}  // namespace moltra::test
