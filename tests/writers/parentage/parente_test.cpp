// The PARENTE writer: the numeric cohort and death check, the data table of
// the chosen individuals and the parameter file that describes it.
#include <string>
#include <vector>

#include "writers/parentage/progeny_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

const Rows kFish = {
    {"Population", "Fish Id", "Birth", "Death", "Sex", "Dam", "Sire", "Loc A", "Loc A", "Loc B", "Loc B"},
    {"North Bay 12", "AB 12 x", "1998", "2003.7", "M", "", "", "152", "148", "7", "95"},
    {"North Bay 12", "f1", "", "", "F", "0", "s9", "0", "150", "95", "0"},
    {"South", "k1", "1999", "-0.5", "X", "f1", "AB 12 x", "150", "150", "0", "0"},
    {"South", "k2", "0", "0.0", "F", "f1", "", "148", "152", "7", "7"},
};

const std::string kCohortRefusal =
    "msgbox \"Non-Numeric Cohort/Birth Data\" \"To create a PARENTE input file using Cohort/Birth data, it must be "
    "in numeric format.\" information OK -> OK\n";
const std::string kDeathRefusal =
    "msgbox \"Non-Numeric Cohort/Birth Data\" \"To create a PARENTE input file using Death data, it must be in "
    "numeric format.\" information OK -> OK\n";

class ParenteTest : public ProgenyWriterTest {
protected:
    void fish(const Rows& rows = kFish) { withDeaths(rows, "trout"); }
};

// Every field: identifiers and populations with "_" for blanks (the
// population cut to seven characters), "?" for an unknown sex, birth, death
// or parent ("0" or empty), a blank birth shown as "NULL" once listed, death
// years rounded down; the data file takes the first four characters of the
// base name, the parameter file the whole name.
TEST_F(ParenteTest, EveryFieldMatchesTheGoldenFiles) {
    fish();
    EXPECT_WRITE(Parente, R"(
dialog "Population Selection for PARENTE"
  click cmdParentAddAll
  click cmdSelCohort
dialog "Sex Identification for PARENTE"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
dialog "Cohort Selection for PARENTE"
  click cmdParentAddAll
  click cmdSelCohort
)");
    expectGoldenAt(std::filesystem::path(folder()) / "trou-PAR.txt", "parentage", "trou-PAR.txt");
    expectGoldenAt(std::filesystem::path(folder()) / "trout-PARENTE-PARAMETERS.txt", "parentage", "trout-PARENTE-PARAMETERS.txt");
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"trou-PAR.txt", "trout-PARENTE-PARAMETERS.txt"}));
}

// An identifier with blanks and the parent cells that name it follow one
// rule, so that the offspring still links to its parent.
TEST_F(ParenteTest, ParentCellsAreWrittenAsTheIdentifiersTheyName) {
    table({{"AB 12", "", "1", "2"}, {"k", "AB 12", "1", "1"}});
    layout(1, 1, 3);
    options({{kIndCol, 1}, {kParent1Col, 2}});
    output("ab");
    prepareRun();
    write(Parente);
    EXPECT_EQ(fileNamed("ab-PAR.txt"), crlf({"AB_12\t?\t1\t2", "k\tAB_12\t1\t1"}));
}

// Without options 3 to 9 a line is the "Ind-" label and the alleles; the
// column lines end in 0; a short base name is used whole.
TEST_F(ParenteTest, WithoutOptionalColumnsOnlyIdentifiersAndAlleles) {
    table({{"x", "1", "2", "0", "3"}, {"y", "4", "0", "5", "6"}});
    layout(2, 1, 2);
    output("ab");
    prepareRun();
    write(Parente);
    EXPECT_EQ(fileNamed("ab-PAR.txt"), crlf({"Ind-1\t1\t2\t?\t3", "Ind-2\t4\t?\t5\t6"}));
    const std::string parameters = fileNamed("ab-PARENTE-PARAMETERS.txt");
    for (const char* line : {"\r\n# input   = ab-PAR.txt\r\n", "\r\n# pop_size     = 2\r\n",
                             "\r\n# header       = 0\r\n", "\r\n# sexe_col     = 0\r\n# birth_col    = 0\r\n"
                             "# death_col    = 0\r\n# mother_col   = 0\r\n# father_col   = 0\r\n"
                             "# nb_other_col = 0\r\n"})
        EXPECT_NE(parameters.find(line), std::string::npos) << line;
}

// The column numbers count only the ticked fields: birth, mother and
// father without sex and death are columns 2, 3 and 4; the cohorts left
// out of the "Use" list leave their rows out of the table and the count.
TEST_F(ParenteTest, ColumnNumbersFollowTheTickedFields) {
    fish();
    untick(kPopCol);
    untick(kSexCol);
    untick(kDeathCol);
    untick(kHeadingRow);
    EXPECT_WRITE(Parente, R"(
dialog "Cohort Selection for PARENTE"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(fileNamed("trou-PAR.txt"), crlf({"f1\tNULL\t?\ts9\t?\t150\t95\t?"}));
    const std::string parameters = fileNamed("trout-PARENTE-PARAMETERS.txt");
    EXPECT_NE(parameters.find("# pop_size     = 1\r\n# header       = 0\r\n# separator    = tab\r\n"
                              "# sexe_col     = 0\r\n# birth_col    = 2\r\n# death_col    = 0\r\n"
                              "# mother_col   = 3\r\n# father_col   = 4\r\n# nb_other_col = 0\r\n"),
              std::string::npos)
        << parameters;
}

// The check looks at the first filled cell of each column only: empty
// cells and the "NULL" an earlier listing left are passed over, a later
// text is written unchanged; the first filled text refuses before any file
// or dialog.
TEST_F(ParenteTest, OnlyTheFirstFilledCohortAndDeathAreChecked) {
    struct Case {
        const char* name;
        std::string cohort2, cohort3;  // the first two data rows
        std::string death2;
        std::string refusal;  // empty: the check passes
        std::string f1Line;   // what the check let through
    } cases[] = {
        {"text first", "abc", "", "2003.7", kCohortRefusal, ""},
        {"empty, then a number", "", "1999", "2003.7", "", "f1\t?\t1999\t?\t?\ts9\t?\t150\t95\t?\r\n"},
        {"NULL passed over", "NULL", "1998", "", "", "f1\t?\t1998\t?\t?\ts9\t?\t150\t95\t?\r\n"},
        {"a number, then text", "1998", "late", "", "", "f1\t?\tlate\t?\t?\ts9\t?\t150\t95\t?\r\n"},
        {"death text first", "1998", "", "dead", kDeathRefusal, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : filesWritten()) std::filesystem::remove(std::filesystem::path(folder()) / name);
        Rows rows = kFish;
        rows[1][2] = c.cohort2;
        rows[2][2] = c.cohort3;
        rows[1][3] = c.death2;
        fish(rows);
        untick(kPopCol);
        if (!c.refusal.empty()) {
            EXPECT_WRITE(Parente, c.refusal);
            EXPECT_TRUE(filesWritten().empty());
            continue;
        }
        EXPECT_WRITE(Parente, R"(
dialog "Sex Identification for PARENTE"
  click cmdSelCohort
dialog "Cohort Selection for PARENTE"
  click cmdParentAddAll
  click cmdSelCohort
)");
        EXPECT_NE(fileNamed("trou-PAR.txt").find(c.f1Line), std::string::npos);
    }
}

// A later death value that is not a number has no whole-number part: the
// run stops, and no file of the writer is left half written.
TEST_F(ParenteTest, ALaterNonNumericDeathStopsTheRun) {
    Rows rows = kFish;
    rows[3][3] = "unknown";
    fish(rows);
    untick(kPopCol);
    untick(kSexCol);
    untick(kCohortCol);
    EXPECT_WRITE(Parente, "");
    ASSERT_TRUE(failure());
    EXPECT_EQ(failure()->kind(), RunFailure::Kind::NotANumber);
    EXPECT_TRUE(filesWritten().empty());
}

// "AB 12" and "AB_12" are two individuals, each with its own offspring:
// the identifier written as it stands keeps its text, the one whose blanks
// became "_" is numbered, and every parent cell follows its individual.
// Populations that share their first seven characters stay apart too.
TEST_F(ParenteTest, IdentifiersThatTheUnderscoreRuleMakesAlikeStayApart) {
    table({{"North Bay 12", "AB 12", "", "1", "2"},
           {"North Bay 13", "AB_12", "", "3", "4"},
           {"North Bay 13", "k1", "AB 12", "1", "3"},
           {"North Bay 13", "k2", "AB_12", "2", "4"}});
    layout(1, 1, 4);
    option(kPopCol, 1);
    option(kIndCol, 2);
    option(kParent1Col, 3);
    output("ab");
    prepareRun();
    EXPECT_WRITE(Parente, R"(
dialog "Population Selection for PARENTE"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(fileNamed("ab-PAR.txt"), crlf({"AB_12_2	?	North_B	1	2", "AB_12	?	North_2	3	4",
                                             "k1	AB_12_2	North_2	1	3", "k2	AB_12	North_2	2	4"}));
}

}  // namespace
}  // namespace moltra::test
