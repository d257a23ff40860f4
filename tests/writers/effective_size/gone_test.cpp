// The GONE writer: one "Pop" block per chosen cohort in the user's order,
// only the rows of the chosen populations, labels counted across the file.
#include <string>
#include <vector>

#include "dataset/cohorts.h"
#include "session/session.h"
#include "writers/common/layout_writers_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class GoneTest : public LayoutWriterTest {};

constexpr const char* kOrderBox =
    "msgbox \"GONE Cohort Order\" \"On the succeeding form, please arrange selected cohorts in chronological "
    "order from oldest to most recent\" information OK -> OK\n";
constexpr const char* kReselectBox =
    "msgbox \"Only 1 Cohort Sample Selected\" \"There must be at least two cohort (temporal) samples selected in "
    "order to create a GONE input file.\\r\\rDo you wish to reselect cohorts?\" information YesNo";

// Cohorts 2005, 2003 and 2004 in that order, whatever their numeric or
// table order; East left out, so e2 (2003) and e1 (2004) are not written.
TEST_F(GoneTest, ChosenCohortsInTheUsersOrderMatchTheGoldenFile) {
    samples();
    untick(kIndCol);
    EXPECT_WRITE(GONe, std::string(oneListChooser("Population Selection for GONe", "Populations", "Select Populations") + R"(
  expect lstCohorts items "North|South|East"
  expect lstCohorts highlighted "North"
  highlight lstCohorts "North" "South"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "South|North"
  click cmdSelCohort
)") + kOrderBox + oneListChooser("Cohort Selection for GONe", "Cohorts", "Select Cohorts") + R"(
  expect lstParents items ""
  expect lstCohorts items "2003|2005|2004"
  expect lstCohorts highlighted "2003"
  highlight lstCohorts "2003" "2005"
  click cmdParentAdd
  expect lstCohorts highlighted "2003"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "2005|2003|2004"
  click cmdSelCohort
)" + rankNotice("GONE", "Omy_77_b, Loc_B") + R"(expect form Form12 unloaded
)");
    expectGolden("-GONE.txt", "effective_size", "samples_2005_2003_2004-GONE.txt");
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"samples-GONE.txt"}));

    // What later writers of the run see.
    const auto& data = session().data;
    expectRunsAsTheTableHasThem();
    EXPECT_EQ(data.runs.popIDs[3], "East");
    EXPECT_EQ(data.cohorts.cohortTotal, 3);
    EXPECT_EQ(dataset::cohortTexts(data.cohorts, 3), (std::vector<std::string>{"2003", "2005", "2004"}));
}

// Each refusal shows only its box and writes nothing.
TEST_F(GoneTest, RefusalsWriteNoFile) {
    struct Case {
        const char* name;
        bool cohortColumn;
        Rows rows;
        const char* script;
    } cases[] = {
        {"no cohort column", false, kSamples,
         "msgbox \"No Cohort/Birth Information\" \"To create a GONE input file, you must use the column "
         "containing cohort/birth information for temporal sample differentiation.\" information OK -> OK\n"},
        {"one cohort", true, {kSamples[0], kSamples[1], kSamples[5]},
         "msgbox \"Only 1 Cohort Sample\" \"There must be at least two cohort (temporal) samples to create a "
         "GONE input file.\" information OK -> OK\n"},
        {"no data rows", true, {kSamples[0]},
         "msgbox \"Only 1 Cohort Sample\" information OK -> OK\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        samples(c.rows);
        if (!c.cohortColumn) untick(kCohortCol);
        EXPECT_WRITE(GONe, std::string(c.script) + "expect form Form12 unloaded\n");
        EXPECT_TRUE(filesWritten().empty());
    }
}

// One cohort chosen: No gives up without a file; Yes offers every cohort
// again with an empty "Use" list.
TEST_F(GoneTest, FewerThanTwoCohortsAskToReselect) {
    samples();
    untick(kPopCol);
    EXPECT_WRITE(GONe, std::string(kOrderBox) + R"(
dialog "Cohort Selection for GONe"
  click cmdParentAdd
  click cmdSelCohort
)" + kReselectBox + R"( -> No
)");
    EXPECT_TRUE(filesWritten().empty());

    EXPECT_WRITE(GONe, std::string(kOrderBox) + R"(
dialog "Cohort Selection for GONe"
  click cmdSelCohort
)" + kReselectBox + R"( -> Yes
dialog "Cohort Selection for GONe"
  click cmdParentAdd
  click cmdSelCohort
)" + kReselectBox + R"( -> Yes
dialog "Cohort Selection for GONe"
  expect lstCohorts items "2003|2005|2004"
  expect lstParents items ""
  expect lstOffspring disabled
  highlight lstCohorts "2003" "2004"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "2004|2003"
  click cmdSelCohort
)" + rankNotice("GONE", "Omy_77_b, Loc_B"));
    EXPECT_EQ(file("-GONE.txt"),
              crlf({"samples", "Omy_77_b, Loc_B", "Pop", "n3 ,  007001 006005", "e1 ,  00A002 000005", "Pop",
                    "n1 ,  006004 000000", "s2 ,  005006 000003", "e2 ,  000000 001004"}));
}

// The population chooser is shown even for a single population; choosing
// none, which would leave one "Pop" per cohort and no individual, is turned
// down.
TEST_F(GoneTest, OnePopulationChosenNoneIsTurnedDown) {
    Rows onePop = kSamples;
    for (std::size_t r = 1; r < onePop.size(); ++r) onePop[r][0] = "North";
    samples(onePop);
    EXPECT_WRITE(GONe, emptyUseLeft("Population Selection for GONe", "GONe"));
    EXPECT_TRUE(filesWritten().empty());
}

// A chosen cohort whose rows all belong to populations left out keeps its
// "Pop", even as the last line; generated labels run on across blocks.
TEST_F(GoneTest, CohortWithoutChosenRowsKeepsItsPopLine) {
    Rows rows = kSamples;
    rows[6][2] = "2010";  // e1, the only row of its year
    samples(rows);
    untick(kIndCol);
    EXPECT_WRITE(GONe, std::string(R"(
dialog "Population Selection for GONe"
  highlight lstCohorts "North" "South"
  click cmdParentAdd
  click cmdSelCohort
)") + kOrderBox + R"(
dialog "Cohort Selection for GONe"
  expect lstCohorts items "2003|2005|2004|2010"
  click cmdParentAdd
  highlight lstCohorts "2005" "2004"
  click cmdParentAdd
  highlight lstCohorts "2005" "2010"
  click cmdParentAdd
  expect lstParents items "2003|2004|2010"
  click cmdSelCohort
)" + rankNotice("GONE", "Omy_77_b, Loc_B"));
    EXPECT_EQ(file("-GONE.txt"),
              crlf({"samples", "Omy_77_b, Loc_B", "Pop", "Ind-1 ,  005006 000003", "Pop", "Pop"}));
}

// A blank cohort cell is a cohort of its own, offered as it stands: empty,
// or "NULL" once an earlier writer of the run has rewritten it.
TEST_F(GoneTest, BlankCohortCellsAreACohortOfTheirOwn) {
    for (const bool rewritten : {false, true}) {
        SCOPED_TRACE(rewritten ? "rewritten" : "empty");
        Rows rows = kSamples;
        rows[2][2] = "";
        rows[5][2] = "";
        samples(rows);
        untick(kPopCol);
        if (rewritten) dataset::getCohorts(session());
        const std::string blank = rewritten ? "NULL" : "";
        EXPECT_WRITE(GONe, std::string(kOrderBox) + "dialog \"Cohort Selection for GONe\"\n" +
                               "  expect lstCohorts items \"2003|" + blank + "|2004|2005\"\n" +
                               "  highlight lstCohorts \"2003\" \"" + blank + "\"\n" +
                               "  click cmdParentAdd\n"
                               "  click cmdParentAddAll\n"
                               "  expect lstParents items \"" + blank + "|2003|2004|2005\"\n" +
                               "  click cmdSelCohort\n" + rankNotice("GONE", "Omy_77_b, Loc_B"));
        EXPECT_EQ(file("-GONE.txt"),
                  crlf({"samples", "Omy_77_b, Loc_B", "Pop", "n2 ,  000003 003000", "s2 ,  005006 000003", "Pop",
                        "n1 ,  006004 000000", "e2 ,  000000 001004", "Pop", "n3 ,  007001 006005",
                        "e1 ,  00A002 000005", "Pop", "s1 ,  003000 002007"}));
    }
}

// Cohorts compare as text: "2000.0" is a cohort apart from "2000", and a
// row of one is never written in the block of the other.
TEST_F(GoneTest, CohortsThatReadAsEqualNumbersStayApart) {
    Rows rows = kSamples;
    for (std::size_t r = 1; r < rows.size(); ++r) rows[r][2] = "1999";
    rows[1][2] = "2000";
    rows[2][2] = "2000.0";
    samples(rows);
    untick(kPopCol);
    EXPECT_WRITE(GONe, std::string(kOrderBox) + R"(
dialog "Cohort Selection for GONe"
  expect lstCohorts items "2000|2000.0|1999"
  click cmdParentAdd
  highlight lstCohorts "2000.0" "1999"
  click cmdParentAdd
  expect lstParents items "2000|1999"
  click cmdSelCohort
)" + rankNotice("GONE", "Omy_77_b, Loc_B"));
    EXPECT_EQ(file("-GONE.txt"),
              crlf({"samples", "Omy_77_b, Loc_B", "Pop", "n1 ,  006004 000000", "Pop", "n3 ,  007001 006005",
                    "s1 ,  003000 002007", "s2 ,  005006 000003", "e1 ,  00A002 000005", "e2 ,  000000 001004"}));
}

TEST_F(GoneTest, FailsWithoutItsFolderAfterTheChoosers) {
    samples();
    untick(kPopCol);
    output("run", (runner().tmp() / "nowhere").string());
    auto result = writeWith(GONe, std::string(kOrderBox) + R"(
dialog "Cohort Selection for GONe"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_TRUE(result.ok) << result;
    ASSERT_TRUE(failure());
    EXPECT_EQ(failure()->kind(), RunFailure::Kind::FileWrite);
}

}  // namespace
}  // namespace moltra::test
