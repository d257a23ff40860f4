// The CERVUS writer: genotype table, offspring file and candidate-parent
// lists in each parent/offspring mode.
#include <string>
#include <vector>

#include "core/raw_data_spec.h"
#include "writers/writers.h"
#include "writers/parentage/parentage_fixture.h"

namespace moltra::test {
namespace {

const Rows kCervusRows = {
    {"Population", "Ind ID", "Birth Year", "Sex", "Known Dad", "Known Mum", "Locus A", "", "L2a", "L2b"},
    {"North", "T17", "2001", "F", "P1", "P2", "102", "104", "0", "0"},
    {"North", "T18", "2001", "M", "", "", "152", "0", "150", "152"},
    {"North", "o1", "2002", "F", "T18", "T17", "0", "152", "150", "150"},
    {"East", "e1", "2001", "F", "", "", "100", "100", "100", "100"},
    {"South", "s1", "2001", "F", "", "", "100", "100", "100", "100"},
    {"South", "o2", "", "M", "T18", "", "102", "102", "0", "0"},
};

class CervusTest : public ParentageTest {
protected:
    void SetUp() override {
        table(kCervusRows);
        layout(2, 2, 7);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}, {kParent1Col, 5},
                 {kParent2Col, 6}});
    }
};

// The three choosers in order, a blank cohort matched by "NULL" and written as
// such, a population left out, every column under its heading.
TEST_F(CervusTest, ParentsAndOffspringMatchTheGoldenFiles) {
    mode(ParentOffspring::Both);
    EXPECT_WRITE(Cervus, R"(
dialog "Population Selection for CERVUS"
  expect lstCohorts items "North|East|South"
  click cmdParentAdd
  highlight lstCohorts "East" "South"
  click cmdParentAdd
  click cmdSelCohort
dialog "Sex Identification for CERVUS"
  expect lstCohorts items "F|M"
  click cmdOffspringAdd
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for CERVUS"
  expect lblMale caption "Parents"
  expect lstCohorts items "NULL|2001|2002"
  highlight lstCohorts "NULL" "2001"
  click cmdParentAdd
  click cmdOffspringAddAll
  click cmdSelCohort
expect form Form12 unloaded
)");
    for (const char* part : {"GENOTYPES", "OFFSPRING", "FEMALES", "MALES"})
        expectGolden(std::string("-CERVUS-") + part + ".txt", "parentage", std::string("cervus-") + part + ".txt");
    EXPECT_FALSE(written("-CERVUS-PARENTS.txt"));
}

// Parents only, without sex, identifier or heading: every taking-part row
// is a candidate parent, no cohort column is needed, the genotype rows end
// with a TAB and the list lines are printed numbers.
TEST_F(CervusTest, ParentsOnlyWithoutIdentifiers) {
    mode(ParentOffspring::Parents);
    for (int opt : {kHeadingRow, kPopCol, kIndCol, kCohortCol, kSexCol, kParent1Col, kParent2Col}) untick(opt);
    write(Cervus);
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-CERVUS-GENOTYPES.txt", "run-CERVUS-PARENTS.txt"}));
    EXPECT_EQ(file("-CERVUS-GENOTYPES.txt"),
              crlf({"Locus-1-1\tLocus-1-2\tLocus-2-1\tLocus-2-2", "1\t102\t104\t0\t0\t", "2\t152\t0\t150\t152\t",
                    "3\t0\t152\t150\t150\t", "4\t100\t100\t100\t100\t", "5\t100\t100\t100\t100\t",
                    "6\t102\t102\t0\t0\t"}));
    EXPECT_EQ(file("-CERVUS-PARENTS.txt"), crlf({"Parent ID", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 "}));
}

// Offspring only: no sex-code chooser, though the sex column is written;
// the offspring lines without identifiers carry the data-row number.
TEST_F(CervusTest, OffspringOnlyWithKnownParents) {
    mode(ParentOffspring::Offspring);
    untick(kHeadingRow);
    untick(kIndCol);
    EXPECT_WRITE(Cervus, R"(
dialog "Population Selection for CERVUS"
  highlight lstCohorts "North" "South"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-CERVUS-GENOTYPES.txt", "run-CERVUS-OFFSPRING.txt"}));
    EXPECT_EQ(file("-CERVUS-GENOTYPES.txt"),
              crlf({"Population\tCohort\tSex\tParent 1\tParent 2\tLocus-1-1\tLocus-1-2\tLocus-2-1\tLocus-2-2",
                    "South\t5\t2001\tF\t\t\t100\t100\t100\t100", "South\t6\t\tM\tT18\t\t102\t102\t0\t0"}));
    EXPECT_EQ(file("-CERVUS-OFFSPRING.txt"), crlf({"Offspring ID\tParent 1\tParent 2", "5\t\t", "6\tT18\t"}));
}

// The offspring line by the known-parent options, without identifiers.
TEST_F(CervusTest, OffspringLineByKnownParentColumns) {
    struct Case {
        bool parent1, parent2;
        std::string expected;
    } cases[] = {
        {true, true, crlf({"Offspring ID\tParent 1\tParent 2", "1\tP1\tP2", "2\t\t", "3\tT18\tT17"})},
        {true, false, crlf({"Offspring ID\tParent 1", "1\tP1", "2\t", "3\tT18"})},
        {false, false, crlf({"Offspring ID", " 1 ", " 2 ", " 3 "})},
    };
    table({kCervusRows[0], kCervusRows[1], kCervusRows[2], kCervusRows[3]});
    mode(ParentOffspring::Offspring);
    for (int opt : {kPopCol, kIndCol, kParent1Col, kParent2Col}) untick(opt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        untick(kParent1Col);
        untick(kParent2Col);
        if (c.parent1) option(kParent1Col, 5);
        if (c.parent2) option(kParent2Col, 6);
        write(Cervus);
        EXPECT_EQ(file("-CERVUS-OFFSPRING.txt"), c.expected);
    }
}

// Parents and offspring without a cohort column: the message only.
TEST_F(CervusTest, BothWithoutCohortColumnIsRefused) {
    mode(ParentOffspring::Both);
    untick(kCohortCol);
    expectRefusal(Cervus, R"(msgbox "Input Error" "CERVUS input files cannot be created because you have not specified a column containing cohort identification to differentiate between parents and offspring." information OK -> OK)");
}

// No population picked is turned down: no files of header lines only. An empty
// population cell still leaves its field: the identifier stays in the
// second column.
TEST_F(CervusTest, NoPopulationPickedIsTurnedDownAndEmptyFirstField) {
    mode(ParentOffspring::Both);
    untick(kSexCol);
    const std::string header = "Population\tInd_ID\tBirth_Year\tKnown_Dad\tKnown_Mum\tLocus_A\t\tL2a\tL2b";
    EXPECT_WRITE(Cervus, emptyUseLeft("Population Selection for CERVUS", "CERVUS"));
    EXPECT_TRUE(filesWritten().empty());

    table({kCervusRows[0], {"", "T17", "2001", "F", "P1", "P2", "102", "104", "0", "0"}});
    mode(ParentOffspring::Parents);
    EXPECT_WRITE(Cervus, R"(
dialog "Population Selection for CERVUS"
  expect lstCohorts items ""
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(file("-CERVUS-GENOTYPES.txt"), crlf({header, "\tT17\t2001\tP1\tP2\t102\t104\t0\t0"}));
}

// A typed number in the identifier column (a database import) stands in
// the genotype row as its digits and alone on a list line in the printed
// number form, like a data-row number.
TEST_F(CervusTest, TypedNumberIdentifierInTheList) {
    table({kCervusRows[0], kCervusRows[1], kCervusRows[2]});
    session().table.setNumber(2, 2, "17");
    mode(ParentOffspring::Parents);
    for (int opt : {kHeadingRow, kPopCol, kCohortCol, kSexCol, kParent1Col, kParent2Col}) untick(opt);
    write(Cervus);
    EXPECT_EQ(file("-CERVUS-PARENTS.txt"), crlf({"Parent ID", " 17 ", "T18"}));
    EXPECT_EQ(file("-CERVUS-GENOTYPES.txt"), crlf({"Individual\tLocus-1-1\tLocus-1-2\tLocus-2-1\tLocus-2-2",
                                                   "17\t102\t104\t0\t0", "T18\t152\t0\t150\t152"}));
}

}  // namespace
}  // namespace moltra::test
