#pragma once
// What the sibship writers' tests share: a small table of three populations
// with cohorts, identifiers and two loci that most cases start from.
//
//   class PrtTest : public SibshipTest {};
//   TEST_F(PrtTest, ...) {
//       threePops();
//       EXPECT_WRITE(PRT, "dialog \"Population Selection for PRT\" ...");
//       expectGolden("-PRT.txt", "sibship", "three_pops-PRT.txt");
//   }
#include <filesystem>
#include <string>
#include <string_view>

#include "writers/writer_fixture.h"

namespace moltra::test {

// Population, identifier, cohort, two loci; the populations stand in
// blocks as the run leaves them; b2's cohort cell is empty; "0" is missing.
inline const Rows kSibPops = {
    {"Pop", "Id", "Born", "Loc A", "Loc A", "Loc B", "Loc B"},
    {"A", "a1", "2001", "112", "114", "201", "201"},
    {"A", "a2", "2002", "0", "114", "203", "205"},
    {"B", "b1", "2001", "116", "116", "0", "0"},
    {"B", "b2", "", "112", "116", "201", "203"},
    {"C", "c1", "2002", "114", "0", "205", "205"},
    {"C", "c2", "2001", "112", "112", "203", "201"},
};

class SibshipTest : public WriterTest {
protected:
    // kSibPops with headings, populations, identifiers and cohorts ticked.
    void sibPops() {
        table(kSibPops);
        layout(2, 2, 4);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}});
    }
};

}  // namespace moltra::test
