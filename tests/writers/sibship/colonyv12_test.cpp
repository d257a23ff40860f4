// The COLONY v1.2 writer: header, pooled frequencies, offspring rows with
// known-parent indexes, and the known parents' genotypes.
#include <string>
#include <vector>

#include "writers/sibship/colony_fixture.h"
#include "core/numbers.h"
#include "dataset/populations.h"
#include "writers/writers.h"
#include "writers/sibship/colony_common.h"

namespace moltra::test {
namespace {

class ColonyTest : public ColonyWriterTest {
protected:
    // Every option the writer reads.
    void allOptions() {
        families();
        options({{kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kParent1Col, 5}, {kParent2Col, 6}});
        prepareRun();
    }
    // The lines from the header to the value block's empty line for the
    // families as offspring count n.
    static std::string head(int n) {
        return crlf({"\"run\"", "\"run-OUT.txt\"", std::to_string(n), "2", "4711", "1000", "0", "0", "0", "1", "3 2",
                     "148 150 152", "0.375000 0.125000 0.500000", "95 97", "0.555556 0.444444", "1", "0.005 0.005",
                     "0", "1", "0.005 0.005", "1", ""});
    }
};

// Populations C then A, both cohorts: the rows of A and C in table order
// (B left out); d1 and a1 are fathers 1 and 2, m1 and b1 mothers 1 and 2;
// a "0" known parent is none; b1's genotype is found outside the chosen
// populations, d1 and m1 are nobody's identifier.
TEST_F(ColonyTest, ChosenRowsInTableOrderWithKnownParents) {
    allOptions();
    EXPECT_WRITE(Colony, R"(
dialog "Population selection for COLONY V1"
  expect lblCohorts caption "Populations"
  expect lblMale caption "Use"
  expect lblFemale caption ""
  expect lstOffspring disabled
  expect cmdOffspringAddAll disabled
  expect cmdSelCohort caption "Select Populations"
  expect lstCohorts items "A|C|B"
  highlight lstCohorts "A" "C"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "C|A"
  click cmdSelCohort
dialog "Cohort selection for COLONY V1"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Use"
  expect lstOffspring disabled
  expect cmdSelCohort caption "Select Cohorts"
  expect lstCohorts items "2000|2001"
  click cmdParentAddAll
  click cmdSelCohort
)");
    expectGolden("-COLONY.txt", "sibship", "families_c_a-COLONY.txt");
    expectGolden("-COLONY-ID TABLE.txt", "sibship", "families_c_a-COLONY-ID TABLE.txt");
    // What later writers of the run see: the
    // population runs as they were, not the one run over the whole table
    // the pooled frequencies were counted over.
    expectRunsAsTheTableHasThem();
    const PopulationRuns left = session().data.runs;
    dataset::popCount(session());
    EXPECT_EQ(left.popStart, session().data.runs.popStart);
    EXPECT_EQ(left.popEnd, session().data.runs.popEnd);
    EXPECT_FLOAT_EQ(session().data.alleles.alleleFreq(1, 1, 3), 0.5f);
}

// Without populations, cohorts and known parents nothing is asked: every
// data row is an offspring, every index -1, no ID table and no genotype
// lines of known parents.
TEST_F(ColonyTest, WithoutOptionsEveryRowIsAnOffspring) {
    families();
    prepareRun();
    write(Colony);
    EXPECT_EQ(file("-COLONY.txt"), head(5) + crlf({"1 -1 -1  152 148 95 95", "2 -1 -1  150 152 -1 -1",
                                                  "3 -1 -1  148 148 95 97", "4 -1 -1  -1 -1 97 97",
                                                  "5 -1 -1  152 152 95 97", "", "0"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-COLONY.txt"});
    EXPECT_EQ(session().data.runs.popNum, 1);
}

// The cohort alone filters; the frequencies stay those of every row. The
// known parents are looked up by the identifier column although the
// identifier option is off.
TEST_F(ColonyTest, CohortAloneFiltersAndFrequenciesStayPooled) {
    families();
    options({{kCohortCol, 3}, {kParent2Col, 6}});
    specForm().txtIndIDCol.setText("2");
    prepareRun();
    EXPECT_WRITE(Colony, R"(
dialog "Cohort selection for COLONY V1"
  highlight lstCohorts "2000" "2001"
  click cmdParentAdd
  expect lstParents items "2001"
  click cmdSelCohort
)");
    EXPECT_EQ(file("-COLONY.txt"), head(2) + crlf({"1 -1 1  150 152 -1 -1", "2 -1 2  -1 -1 97 97", "",
                                                  "1 -1 -1 -1 -1", "2 152 152 95 97", "", "0"}));
    EXPECT_FALSE(written("-COLONY-ID TABLE.txt"));
}

// An empty choice is turned down: no file without one offspring row.
TEST_F(ColonyTest, EmptyPopulationChoiceIsTurnedDown) {
    allOptions();
    untick(kCohortCol);
    EXPECT_WRITE(Colony, emptyUseLeft("Population selection for COLONY V1", "COLONY V1"));
    EXPECT_TRUE(filesWritten().empty());
}

// A long base name is cut to 50 characters on line 1 and 12 on line 2; a
// locus whose every cell is missing lists no allele and gets two empty
// lines; the locus count is written as typed.
TEST_F(ColonyTest, LongBaseNameAndAWhollyMissingLocus) {
    Rows rows = kColonyFamilies;
    for (std::size_t r = 1; r < rows.size(); ++r) rows[r][8] = rows[r][9] = "0";
    families(rows);
    option(kLociNum, "02");
    prepareRun();
    const std::string base(60, 'x');
    output(base);
    write(Colony);
    const std::string text = file("-COLONY.txt");
    EXPECT_EQ(text.substr(0, text.find("1000\r\n")),
              crlf({"\"" + std::string(50, 'x') + "\"", "\"" + std::string(12, 'x') + "-OUT.txt\"", "5", "02", "4711"}));
    EXPECT_NE(text.find(crlf({"1", "3 0", "148 150 152", "0.375000 0.125000 0.500000", "", "", "1"})),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(crlf({"1 -1 -1  152 148 -1 -1"})), std::string::npos) << text;
}

TEST_F(ColonyTest, MissingFolderFails) {
    families();
    prepareRun();
    expectMissingFolderFails(Colony);
}

// The frequency pattern "0.000000": six decimals from the single-precision
// form, an exact half to the even neighbour, the user's separator.
TEST(ColonySixDecimals, RoundsTheSinglePrecisionForm) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{0.375f, "0.375000"}, Case{1.0f, "1.000000"}, Case{0.0f, "0.000000"},
                          Case{5.0f / 9.0f, "0.555556"}, Case{1.0f / 3.0f, "0.333333"}, Case{2.0f / 3.0f, "0.666667"},
                          Case{0.0078125f, "0.007812"}, Case{0.0234375f, "0.023438"}, Case{0.9999996f, "1.000000"},
                          Case{1e-7f, "0.000000"}, Case{12.5f, "12.500000"}})
        EXPECT_EQ(sibship::sixDecimals(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace moltra::test
