// The WHICHRUN writer: the two-role chooser splits the populations into
// baseline and unknown, each written to its own GENEPOP-layout file.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/output_file.h"
#include "writers/writers.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

// Three populations of two individuals each.
const Rows kPairedPopulations = {
    {"Pop", "Id", "Loc A", "Loc A", "Loc B", "Loc B"},
    {"P1", "p1a", "152", "148", "0", "0"},
    {"P1", "p1b", "150", "0", "95", "0"},
    {"P2", "p2a", "148", "148", "0", "95"},
    {"P2", "p2b", "95", "0", "150", "148"},
    {"P3", "p3a", "0", "0", "148", "150"},
    {"P3", "p3b", "7", "1234", "152", "152"},
};

class WhichrunTest : public WriterTest {};

// The baseline blocks follow the table, not the order of the picks; each
// key line names the last individual of its population.
TEST_F(WhichrunTest, BaselineAndUnknownMatchTheGoldenFiles) {
    popsAndIds(kPairedPopulations);
    EXPECT_WRITE(whichRun, R"(
dialog "Population Identification for WHICHRUN"
  expect lblCohorts caption "Populations"
  expect lblMale caption "Baseline"
  expect lblFemale caption "Unknown"
  expect cmdSelCohort caption "Select Populations"
  expect lstOffspring enabled
  expect cmdOffspringAdd enabled
  expect lstCohorts items "P1|P2|P3"
  expect lstCohorts highlighted "P1"
  highlight lstCohorts "P1" "P3"
  expect lstCohorts highlighted "P3"
  click cmdParentAdd
  expect lstCohorts highlighted "P1"
  click cmdParentAdd
  expect lstParents items "P3|P1"
  click cmdOffspringAdd
  expect lstOffspring items "P2"
  click cmdSelCohort
)" + rankNotice("WHICHRUN", "Loc_A") + R"(expect form Form12 unloaded
)");
    expectGolden("-WHICHRUN-BASELINE.txt", "specialized", "baseline_p3_p1-WHICHRUN-BASELINE.txt");
    expectGolden("-WHICHRUN-UNKNOWN.txt", "specialized", "baseline_p3_p1-WHICHRUN-UNKNOWN.txt");
    expectGolden("-WHICHRUN-POPULATION NAMES.txt", "specialized", "baseline_p3_p1-WHICHRUN-POPULATION NAMES.txt");
}

// Unknown populations share one "Pop", in table order; rows left out leave
// gaps in the generated labels.
TEST_F(WhichrunTest, UnknownPopulationsShareOneBlockAndKeepRowNumbers) {
    popsAndIds(kPairedPopulations);
    untick(kIndCol);
    EXPECT_WRITE(whichRun, R"(
dialog "Population Identification for WHICHRUN"
  highlight lstCohorts "P1" "P3" "P2"
  click cmdOffspringAdd
  expect lstOffspring items "P2|P3"
  click cmdSelCohort
)" + rankNotice("WHICHRUN", "Loc_A"));
    EXPECT_EQ(file("-WHICHRUN-UNKNOWN.txt"),
              crlf({"run", "Loc_A, Loc_B", "Pop", "Ind-3 ,  003003 000095", "Ind-4 ,  002000 150148",
                    "Ind-5 ,  000000 148150", "Ind-6 ,  001006 152152"}));
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-WHICHRUN-UNKNOWN.txt"}));
}

// Without a population column the one population "Pop1" holds every row,
// and there is no key file.
TEST_F(WhichrunTest, WithoutPopulationColumnPop1HoldsEveryRow) {
    popsAndIds(kPairedPopulations);
    untick(kPopCol);
    untick(kHeadingRow);
    EXPECT_WRITE(whichRun, R"(
dialog "Population Identification for WHICHRUN"
  expect lstCohorts items "Pop1"
  click cmdParentAddAll
  click cmdSelCohort
)" + rankNotice("WHICHRUN", "Locus-1"));
    EXPECT_EQ(file("-WHICHRUN-BASELINE.txt"),
              crlf({"run", "Locus-1, Locus-2", "Pop", "p1a ,  005003 000000", "p1b ,  004000 095000",
                    "p2a ,  003003 000095", "p2b ,  002000 150148", "p3a ,  000000 148150",
                    "p3b ,  001006 152152"}));
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-WHICHRUN-BASELINE.txt"}));
}

// One population picked into either role, labels counted from the first
// data row (P2's rows are the fourth and fifth), and without a population
// column the one "Pop1" taken into either role: each case's files whole.
TEST_F(WhichrunTest, EachRoleWritesOnlyItsOwnFiles) {
    const Rows twoPops = {
        {"Pop", "Id", "L", "L"},   {"P1", "x1", "1", "1"}, {"P1", "x2", "2", "2"},
        {"P1", "x3", "3", "3"},    {"P2", "y1", "95", "0"}, {"P2", "y2", "7", "1234"},
    };
    const std::string p1 = "Ind-1 ,  001001", p2 = "Ind-2 ,  002002", p3 = "Ind-3 ,  003003";
    const std::string p4 = "Ind-4 ,  005000", p5 = "Ind-5 ,  004006";
    struct Case {
        const char* name;
        bool populations;
        const char* picks;  // the chooser's part of the script
        std::vector<std::pair<std::string, std::string>> files;
    } cases[] = {
        {"P2 baseline", true, "  highlight lstCohorts \"P1\" \"P2\"\n  click cmdParentAdd\n",
         {{"-WHICHRUN-BASELINE.txt", crlf({"run", "Locus-1", "Pop", p4, p5})},
          {"-WHICHRUN-POPULATION NAMES.txt", crlf({"POPULATION ID\t\tWHICHRUN ID", "P2\t\ty2"})}}},
        {"P2 unknown", true, "  highlight lstCohorts \"P1\" \"P2\"\n  click cmdOffspringAdd\n",
         {{"-WHICHRUN-UNKNOWN.txt", crlf({"run", "Locus-1", "Pop", p4, p5})}}},
        {"Pop1 baseline", false, "  click cmdParentAdd\n",
         {{"-WHICHRUN-BASELINE.txt", crlf({"run", "Locus-1", "Pop", p1, p2, p3, p4, p5})}}},
        {"Pop1 unknown", false, "  click cmdOffspringAdd\n",
         {{"-WHICHRUN-UNKNOWN.txt", crlf({"run", "Locus-1", "Pop", p1, p2, p3, p4, p5})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        table(twoPops);
        layout(1, 2, 3);
        if (c.populations) option(kPopCol, 1);
        else untick(kPopCol);
        EXPECT_WRITE(whichRun, std::string("dialog \"Population Identification for WHICHRUN\"\n") +
                                   (c.populations ? "  expect lstCohorts items \"P1|P2\"\n"
                                                  : "  expect lstCohorts items \"Pop1\"\n") +
                                   c.picks + "  click cmdSelCohort\n" + rankNotice("WHICHRUN", "Locus-1"));
        std::vector<std::string> names;
        for (const auto& [suffix, bytes] : c.files) {
            EXPECT_EQ(file(suffix), bytes) << suffix;
            names.push_back("run" + suffix);
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(filesWritten(), names);
    }
}

// Nothing picked: no file is written, and none of an earlier run replaced.
TEST_F(WhichrunTest, NoPicksWriteNothing) {
    popsAndIds(kPairedPopulations);
    { LineWriter(path("-WHICHRUN-BASELINE.txt")).line("earlier"); }
    EXPECT_WRITE(whichRun, R"(
dialog "Population Identification for WHICHRUN"
  click cmdSelCohort
)");
    EXPECT_EQ(file("-WHICHRUN-BASELINE.txt"), crlf({"earlier"}));
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-WHICHRUN-BASELINE.txt"}));
}

// No data rows: the chooser offers nothing and highlights nothing, and
// accepting it writes nothing.
TEST_F(WhichrunTest, NoDataRowsOffersNothing) {
    popsAndIds(kPairedPopulations);
    option(kFirstDataRow, 8);
    EXPECT_WRITE(whichRun, R"(
dialog "Population Identification for WHICHRUN"
  expect lstCohorts items ""
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_FALSE(failure());
    EXPECT_TRUE(filesWritten().empty());
}

TEST_F(WhichrunTest, KeyIdentifierColumnOutsideTheTableGivesEmptyIdentifiers) {
    popsAndIds(kPairedPopulations);
    untick(kIndCol);
    specForm().txtIndIDCol.setText("40");
    EXPECT_WRITE(whichRun, R"(
dialog "Population Identification for WHICHRUN"
  click cmdParentAdd
  click cmdSelCohort
)" + rankNotice("WHICHRUN", "Loc_A"));
    EXPECT_FALSE(failure());
    EXPECT_EQ(file("-WHICHRUN-POPULATION NAMES.txt"), crlf({"POPULATION ID\t\tWHICHRUN ID", "P1\t\t"}));
}

}  // namespace
}  // namespace moltra::test
