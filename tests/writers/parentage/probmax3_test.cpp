// The PROBMAX3 writer: counted parent and progeny files, and with parents
// and offspring the cross and control files.
#include <string>
#include <vector>

#include "writers/parentage/progeny_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class ProbMaxTest : public ProgenyWriterTest {};

// Mothers then fathers (1001 on) in row order, each with its identifier; a
// missing allele is "0" on its own; an offspring is written whatever its
// sex, the blank cohort taken through "NULL"; x1's unpicked code gives no
// record and is not counted.
TEST_F(ProbMaxTest, ParentsAndOffspringMatchTheGoldenFiles) {
    families(ParentOffspring::Both);
    EXPECT_WRITE(ProbMax, familyChoices("PROBMAX"));
    for (const char* suffix : {"-PROBMAX-PARENTS.par", "-PROBMAX-PROGENY.pro", "-PROBMAX-CROSS.cro",
                               "-PROBMAX-CONTROL.cta"})
        expectGolden(suffix, "parentage", std::string("fam") + suffix);
    EXPECT_EQ(filesWritten().size(), 4u);
}

// Parents only, male codes alone picked: the fathers still start at 1001;
// without identifiers a record ends with its data-row number, without
// headings the loci are Locus-1 and Locus-2 unquoted; no other file.
TEST_F(ProbMaxTest, ParentsOnlyNumberFathersFrom1001WhateverTheMothers) {
    families(ParentOffspring::Parents);
    untick(kIndCol);
    untick(kHeadingRow);
    untick(kPopCol);
    EXPECT_WRITE(ProbMax, R"(
dialog "Sex Identification for PROBMAX"
  highlight lstCohorts "F" "M"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PROBMAX-PARENTS.par"), crlf({"3", "2", "0", "Locus-1", "Locus-2", "1\t1", "0\t0",
                                                 "150\t0\t95\t95\t1001\t2", "148\t150\t7\t95\t1002\t6",
                                                 "148\t152\t7\t7\t1003\t8"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"fam-PROBMAX-PARENTS.par"});
}

// Offspring only: every taking-part row of the chosen population, counted
// first; no sex or cohort dialog, no other file. An empty identifier cell
// leaves the record ending in a TAB.
TEST_F(ProbMaxTest, ProgenyOnlyCountsTheChosenPopulation) {
    Rows rows = kFamilies;
    rows[7][1] = "";
    families(ParentOffspring::Offspring, rows);
    EXPECT_WRITE(ProbMax, R"(
dialog "Population Selection for PROBMAX"
  highlight lstCohorts "P1" "P2"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PROBMAX-PROGENY.pro"), crlf({"4", "148\t148\t7\t7\tf2", "148\t150\t7\t95\tm2",
                                                 "150\t150\t7\t7\t", "148\t152\t7\t7\to3"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"fam-PROBMAX-PROGENY.pro"});
}

// No population chosen is turned down: no files where every count is 0.
TEST_F(ProbMaxTest, NoPopulationChosenIsTurnedDown) {
    families(ParentOffspring::Both);
    EXPECT_WRITE(ProbMax, emptyUseLeft("Population Selection for PROBMAX", "PROBMAX"));
    EXPECT_TRUE(filesWritten().empty());
}

// Without fathers each cross line holds its mother alone; a cohort written
// two ways ("2000" and "2000.0") is offered once and its rows written once.
TEST_F(ProbMaxTest, CrossLinesWithoutFathersAndOffspringWrittenOnce) {
    Rows rows = kFamilies;
    rows[5][2] = "2000.0";  // o2, the cohort 2000 written otherwise
    families(ParentOffspring::Both, rows);
    untick(kPopCol);
    EXPECT_WRITE(ProbMax, R"(
dialog "Sex Identification for PROBMAX"
  click cmdOffspringAdd
  click cmdSelCohort
dialog "Cohort Identification for PROBMAX"
  expect lstCohorts items "NULL|1990|2000"
  highlight lstCohorts "NULL" "1990"
  click cmdParentAdd
  click cmdOffspringAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PROBMAX-CROSS.cro"), crlf({"2", "0", "1", "2"}));
    EXPECT_EQ(file("-PROBMAX-PROGENY.pro"),
              crlf({"3", "0\t152\t0\t0\to1", "152\t150\t95\t7\to2", "148\t152\t7\t7\to3"}));
}

// A guard that fires shows its box and writes nothing, before any dialog.
TEST_F(ProbMaxTest, GuardsStopBeforeAnyDialog) {
    const std::string parentsOnly =
        "msgbox \"Input Error\" \"A PROBMAX parent input file cannot be created because you have not specified a "
        "column for sex identification.\" information OK -> OK\n";
    const std::string both =
        "msgbox \"Input Error\" \"PROBMAX input files cannot be created because you have not specified columns "
        "containing cohort identification and/or sex identification.\" information OK -> OK\n";
    struct Case {
        ParentOffspring answer;
        int untickedOption;
        std::string script;
    } cases[] = {{ParentOffspring::Parents, kSexCol, parentsOnly},
                 {ParentOffspring::Both, kSexCol, both},
                 {ParentOffspring::Both, kCohortCol, both}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer) * 100 + c.untickedOption);
        families(c.answer);
        untick(c.untickedOption);
        EXPECT_WRITE(ProbMax, c.script);
        EXPECT_TRUE(filesWritten().empty());
    }
}

}  // namespace
}  // namespace moltra::test
