// The sibship writers' common frame: the choosers, what they leave for
// later writers, the row filter in both orders, and the names and text it
// gives the writers.
#include <optional>
#include <string>
#include <vector>

#include "core/output_file.h"
#include "dataset/choosers.h"
#include "dataset/selection_dialog.h"
#include "writers/sibship/sibship_fixture.h"
#include "writers/sibship/sibship_frame.h"

namespace moltra::test {
namespace {

class SibshipFrameTest : public SibshipTest {
protected:
    // Runs both choosers as a writer does (each when its option is ticked)
    // while the script plays them, then keeps the frame's rows.
    void choose(const std::string& script) {
        onCall(session(), [this] {
            const RawColumns layout = session().columns(RawColumns::kCohorts);
            std::vector<std::string> pops;
            if (layout.hasPopulations) pops = sibship::choosePopulations(session(), "Population Selection for X");
            std::optional<dataset::CohortItems> cohorts;
            if (layout.hasCohorts) cohorts = dataset::chooseCohortItems(session(), "Cohort Selection for X");
            const sibship::RowFilter filter(session().table, layout, pops, cohorts);
            blocks_.clear();
            for (const sibship::Block& block : filter.blocks()) {
                std::string ids = block.population + ":";
                for (std::int32_t row : block.rows) ids += " " + std::string(session().table.text(row, 2));
                blocks_.push_back(ids);
            }
            tableOrder_.clear();
            for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row)
                if (filter.passes(row)) tableOrder_.emplace_back(session().table.text(row, 2));
        });
        auto result = runner().run("click cmdCall\n" + script);
        EXPECT_TRUE(result.ok) << result;
    }
    std::vector<std::string> blocks_;      // "population: id id ..." per block
    std::vector<std::string> tableOrder_;  // the passing rows in table order
};

using Strings = std::vector<std::string>;

// Without populations and cohorts nothing is asked and every row passes.
TEST_F(SibshipFrameTest, WithoutOptionsEveryRowInTableOrder) {
    sibPops();
    untick(kPopCol);
    untick(kCohortCol);
    choose("");
    EXPECT_EQ(blocks_, Strings{": a1 a2 b1 b2 c1 c2"});
    EXPECT_EQ(tableOrder_, (Strings{"a1", "a2", "b1", "b2", "c1", "c2"}));
}

// Populations chosen C, A: C's rows come first in the frame's order, B is
// left out, and the table order keeps A first. The chooser's texts, and
// what it leaves for later writers.
TEST_F(SibshipFrameTest, PopulationsComeInTheOrderChosen) {
    sibPops();
    untick(kCohortCol);
    choose(oneListChooser("Population Selection for X", "Populations", "Select Populations") + R"(
  expect lstCohorts items "A|B|C"
  expect lstCohorts highlighted "A"
  highlight lstCohorts "A" "C"
  click cmdParentAdd
  expect lstCohorts highlighted "A"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(blocks_, (Strings{"C: c1 c2", "A: a1 a2"}));
    EXPECT_EQ(tableOrder_, (Strings{"a1", "a2", "c1", "c2"}));
    expectRunsAsTheTableHasThem();
    EXPECT_EQ(session().data.runs.popIDs[1], "A") << "popIDs stay as popCount left them";
    EXPECT_FALSE(session().loaded<dataset::SelectionDialog>());
}

// Both choosers: a row passes only when its population and its cohort were
// chosen; the order of the cohorts chosen changes nothing; the empty cohort
// cell is offered and kept as "NULL".
TEST_F(SibshipFrameTest, PopulationAndCohortBothFilter) {
    sibPops();
    choose(R"(
dialog "Population Selection for X"
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  click cmdParentAdd
  click cmdSelCohort
)" + oneListChooser("Cohort Selection for X", "Cohorts", "Select Cohorts") + R"(
  expect lstCohorts items "NULL|2001|2002"
  highlight lstCohorts "NULL" "2002"
  click cmdParentAdd
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(blocks_, (Strings{"B: b2", "A: a2"}));
    EXPECT_EQ(tableOrder_, (Strings{"a2", "b2"}));
    EXPECT_EQ(session().table.text(5, 3), "NULL");
}

// The cohort chooser alone; a cohort spelled "2001.0" is the cohort 2001,
// offered once.
TEST_F(SibshipFrameTest, CohortAloneFiltersOneBlock) {
    sibPops();
    untick(kPopCol);
    session().table.setText(7, 3, "2001.0");
    choose(R"(
dialog "Cohort Selection for X"
  expect lstCohorts items "NULL|2001|2002"
  highlight lstCohorts "NULL" "2001"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(blocks_, Strings{": a1 b1 c2"});
}

// Every cohort chosen, "2001.0" among the cells: each row is written once.
TEST_F(SibshipFrameTest, ARowMatchingTwoChosenCohortsIsWrittenOnce) {
    sibPops();
    untick(kPopCol);
    session().table.setText(7, 3, "2001.0");
    choose(R"(
dialog "Cohort Selection for X"
  click cmdParentAddAll
  expect lstParents items "NULL|2001|2002"
  click cmdSelCohort
)");
    EXPECT_EQ(blocks_, Strings{": a1 a2 b1 b2 c1 c2"});
}

// An empty "Use" in either chooser is turned down and the chooser shown
// again, so no filter ever lets no row through.
TEST_F(SibshipFrameTest, EmptyChoicesAreAskedAgain) {
    sibPops();
    choose(R"(
dialog "Population Selection for X"
  click cmdSelCohort
)" + emptyUseRefused("X") + R"(
dialog "Population Selection for X"
  click cmdParentAddAll
  click cmdSelCohort
dialog "Cohort Selection for X"
  click cmdSelCohort
)" + emptyUseRefused("X", "cohort") + R"(
dialog "Cohort Selection for X"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(blocks_.size(), 3u);
    expectRunsAsTheTableHasThem();
}

// Population texts compare exactly: "a" is not "A", "A " is not "A".
TEST_F(SibshipFrameTest, PopulationTextsCompareExactly) {
    table({{"A", "x1", "1", "1"}, {"a", "x2", "2", "2"}, {"A ", "x3", "3", "3"}, {"A", "x4", "4", "4"}});
    layout(1, 1, 3);
    option(kPopCol, 1);
    choose(R"(
dialog "Population Selection for X"
  expect lstCohorts items "A|a|A |A"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(blocks_, Strings{"A: x1 x4"});
}

// Locus names and column headings read through the frame, with and without the heading row.
TEST_F(SibshipFrameTest, NamesAndHeadings) {
    sibPops();
    session().table.setText(1, 6, " Loc  B ");
    const RawColumns layout = session().columns(RawColumns::kCohorts);
    EXPECT_EQ(common::locusNames(session(), layout, common::Blanks::Keep), (Strings{"Loc A", " Loc  B "}));
    EXPECT_EQ(sibship::columnHeading(session().table, layout, 2, "Ind ID"), "Id");
    EXPECT_EQ(layout.rowNumber(2), 1);
    untick(kHeadingRow);
    const RawColumns bare = session().columns(RawColumns::kCohorts);
    EXPECT_EQ(common::locusNames(session(), bare, common::Blanks::Keep), (Strings{"Locus-1", "Locus-2"}));
    EXPECT_EQ(sibship::columnHeading(session().table, bare, 2, "Ind ID"), "Ind ID");
}

// Pieces of a line go in as they are; the file gets the whole line in
// Windows-1252. Cells hold UTF-8, so a line is UTF-8 throughout; one that
// is not (a Windows-1252 byte among it) is taken to be Windows-1252 already.
TEST_F(SibshipFrameTest, TextInWindows1252) {
    std::string line;
    sibship::appendText(line, "Sm\xC3\xB6rg");    // UTF-8 "ö"
    sibship::appendText(line, "\xE2\x80\xA2");    // the bullet
    sibship::appendText(line, "plain");
    EXPECT_EQ(line, "Sm\xC3\xB6rg\xE2\x80\xA2plain");
    EXPECT_EQ(toWindows1252(line), "Sm\xF6rg\x95plain");
    sibship::appendText(line, "K\xF6ln");  // already Windows-1252
    EXPECT_EQ(toWindows1252(line), line);
}

// Two writers of one run: what the first chooser was given (one pick)
// does not narrow what the second offers, since each chooser counts the
// populations afresh.
TEST_F(SibshipFrameTest, EachWriterOffersEveryPopulationAgain) {
    sibPops();
    untick(kCohortCol);
    const char* script = R"(
dialog "Population Selection for X"
  expect lstCohorts items "A|B|C"
  highlight lstCohorts "A" "C"
  click cmdParentAdd
  click cmdSelCohort
)";
    choose(script);
    expectRunsAsTheTableHasThem();
    choose(script);
    EXPECT_EQ(blocks_, Strings{"C: c1 c2"});
}

}  // namespace
}  // namespace moltra::test
