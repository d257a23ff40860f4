// The NEESTIMATOR writer: one file per cohort of the cohort-sorted table,
// and the row order it leaves for the writers after it.
#include <string>

#include "core/output_file.h"
#include "writers/effective_size/neestimator.h"
#include "writers/writers.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

// Cohorts out of order and populations interleaved; an allele cell that is
// empty but not missing (a2) and a locus with one missing allele (b2).
const Rows kNeEstimatorCohorts = {
    {"Pop", "Id", "Cohort", "L1", "L1", "L2", "L2"},
    {"P1", "a1", "2001", "7", "12", "1234", "7"},
    {"P2", "b1", "1999", "152", "148", "0", "0"},
    {"P1", "a2", "2000", "", "95", "150", "150"},
    {"P2", "b2", "2001", "95", "0", "148", "150"},
    {"P3", "c1", "2000", "150", "152", "7", "7"},
};

const char* const kHeader =
    "#Data from the file run     In the 'Data Format' tab enter 'Genepop', '000000', '1', 'Space', and check "
    "'Individual labels'.";

class NeEstimatorTest : public WriterTest {
protected:
    void threeCohorts() {
        table(kNeEstimatorCohorts);
        layout(2, 2, 4);
        options({{kPopCol, 1}, {kCohortCol, 3}});
    }
};

// Three cohorts, three files in cohort order; the labels run on from one
// file to the next.
TEST_F(NeEstimatorTest, OneFilePerCohortMatchesTheGoldenFiles) {
    threeCohorts();
    writeRanked(NeEstimator, "NEESTIMATOR", "Locus-2");
    for (const char* cohort : {"1999", "2000", "2001"}) {
        std::string suffix = std::string("-NEESTIMATOR-") + cohort + ".txt";
        expectGolden(suffix, "effective_size", "three_cohorts" + suffix);
    }
    EXPECT_EQ(filesWritten().size(), 3u);
}

// Sorted by cohort, then regrouped by population in the order of their
// first rows after the sort: what every later writer of the run sees.
TEST_F(NeEstimatorTest, LeavesRowsSortedByCohortThenGroupedByPopulation) {
    threeCohorts();
    writeRanked(NeEstimator, "NEESTIMATOR", "Locus-2");
    EXPECT_EQ(column(session(), 2, 1), (std::vector<std::string>{"Id", "b1", "b2", "a2", "a1", "c1"}));
}

// GENEPOP, later in the same run, writes the order NEESTIMATOR left: one
// block per population in the order of their first cohort-sorted rows,
// cohort order inside each, labels numbered in that order.
TEST_F(NeEstimatorTest, GenepopLaterInTheRunSeesTheOrderLeft) {
    threeCohorts();
    writeRanked(NeEstimator, "NEESTIMATOR", "Locus-2");
    writeRanked(Genepop, "GENEPOP", "Locus-2");
    EXPECT_EQ(file("-GENEPOP.txt"),
              crlf({"run", "Locus-1, Locus-2", "Pop", "Ind-1 ,  152148 000000", "Ind-2 ,  095000 002003", "Pop",
                    "Ind-3 ,  000095 003003", "Ind-4 ,  007012 004001", "Pop", "Ind-5 ,  150152 001001"}));
    EXPECT_EQ(file("-GENEPOP-POPULATION NAMES.txt"),
              crlf({"POPULATION ID\t\tGENEPOP ID", "P2\t\tb1", "P1\t\ta2", "P3\t\tc1"}));
}

TEST_F(NeEstimatorTest, WithoutPopulationColumnRowsStayInCohortOrder) {
    threeCohorts();
    untick(kPopCol);
    option(kIndCol, 2);
    writeRanked(NeEstimator, "NEESTIMATOR", "Locus-2");
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"b1", "a2", "c1", "a1", "b2"}));
    EXPECT_EQ(file("-NEESTIMATOR-2000.txt"),
              crlf({kHeader, "Locus-1, Locus-2", "Pop", "a2 ,  000095 003003", "c1 ,  150152 001001"}));
}

// One cohort spelled two ways is one cohort: its rows go to one file, named
// after the block's first cell, instead of a second file truncating the
// first one's rows. A file of an earlier run is replaced.
TEST_F(NeEstimatorTest, TwoSpellingsOfOneCohortShareOneFile) {
    table({{"Id", "Cohort", "L", "L"},
           {"x", "2000", "1", "1"},
           {"y", "2000.0", "2", "2"},
           {"z", "2000", "3", "3"}});
    layout(1, 2, 3);
    options({{kIndCol, 1}, {kCohortCol, 2}});
    { LineWriter(path("-NEESTIMATOR-2000.txt")).line("earlier run"); }
    write(NeEstimator);
    EXPECT_EQ(file("-NEESTIMATOR-2000.txt"),
              crlf({kHeader, "Locus-1", "Pop", "x ,  001001", "y ,  002002", "z ,  003003"}));
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-NEESTIMATOR-2000.txt"}));
}

// NeEstimator 2 reads a cohort's file as GENEPOP: a title line, the locus
// names up to a "Pop" line, then the individuals; without the names and the
// "Pop" line it refuses the file. Names are the headings, blanks made "_"
// since a blank would part one name into two.
TEST_F(NeEstimatorTest, EachCohortFileIsAGenepopFileWithLocusNamesAndPop) {
    table({{"Id", "Cohort", "Loc A", "Loc A", "B", "B"}, {"x", "2000", "1", "2", "3", "4"}});
    layout(2, 2, 3);
    options({{kHeadingRow, 1}, {kIndCol, 1}, {kCohortCol, 2}});
    write(NeEstimator);
    EXPECT_EQ(file("-NEESTIMATOR-2000.txt"), crlf({kHeader, "Loc_A, B", "Pop", "x ,  001002 003004"}));
}

TEST_F(NeEstimatorTest, WithoutCohortColumnTellsTheUserAndChangesNothing) {
    threeCohorts();
    untick(kCohortCol);
    expectRefusal(NeEstimator, R"(msgbox "No Cohort/Birth Information" "To create an NEESTIMATOR input file, you must use the column containing cohort/birth information for temporal sample differentiation." information OK -> OK)");
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"a1", "b1", "a2", "b2", "c1"}));
}

// A cohort that is not a number ends the run before any file or row moves.
TEST_F(NeEstimatorTest, NonNumericCohortFailsTheRunBeforeWriting) {
    threeCohorts();
    session().table.setText(5, 3, "spring");
    EXPECT_THROW(write(NeEstimator), RunFailure);
    EXPECT_TRUE(filesWritten().empty());
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"a1", "b1", "a2", "b2", "c1"}));
}

// A cohort file that cannot be written ends the run; the rows stay as the
// cohort sort left them, with no regrouping by population after it.
TEST_F(NeEstimatorTest, MissingOutputFolderFailsTheRun) {
    threeCohorts();
    expectMissingFolderFails(NeEstimator);
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"b1", "a2", "c1", "a1", "b2"}));
}

TEST(NeEstimatorFileName, CharactersNoFileNameHoldsBecomeUnderscores) {
    struct Case {
        std::string cohort, part;
    } cases[] = {
        {"2004", "2004"},
        {"2004/05", "2004_05"},
        {std::string("20\0" "04", 5), "20_04"},
        {"/", "_"},
        {" 1.5e3 ", " 1.5e3 "},
    };
    for (const auto& c : cases) EXPECT_EQ(effective_size::cohortFilePart(c.cohort), c.part) << c.cohort;
}

}  // namespace
}  // namespace moltra::test
