// KINALYZER: the documented header ("Loci", then "1a,1b" and so on), labels
// and one column per allele with "-1" for a missing allele.
#include <string>

#include "writers/sibship/sibship_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class KinalyzerTest : public SibshipTest {};

// Populations chosen C, A: C's rows first; raw identifiers as labels;
// headings from the heading row.
TEST_F(KinalyzerTest, PopulationsInTheOrderChosenMatchTheGoldenFile) {
    sibPops();
    untick(kCohortCol);
    output("pops_c_a");
    EXPECT_WRITE(KinAlyzer, R"(
dialog "Population Selection for KINALYZER"
  expect lblCohorts caption "Populations"
  expect cmdSelCohort caption "Select Populations"
  highlight lstCohorts "A" "C"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "C|A"
  click cmdSelCohort
)");
    expectGolden("-KINALYZER.CSV", "sibship", "pops_c_a-KINALYZER.CSV");
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"pops_c_a-KINALYZER.CSV"});
}

// Without headings and identifiers: generic headings and generated labels
// that count only the rows the cohort filter lets through.
TEST_F(KinalyzerTest, GeneratedLabelsCountWrittenRowsOnly) {
    sibPops();
    untick(kHeadingRow);
    untick(kIndCol);
    untick(kPopCol);
    EXPECT_WRITE(KinAlyzer, oneListChooser("Cohort Selection for KINALYZER", "Cohorts", "Select Cohorts") + R"(
  expect lstCohorts items "NULL|2001|2002"
  highlight lstCohorts "NULL" "2002"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-KINALYZER.CSV"),
              crlf({"Loci,1a,1b,2a,2b", "Ind-1,-1,114,203,205", "Ind-2,114,-1,205,205"}));
}

// With headings the header is still the one KINALYZER reads, whatever the
// heading row holds; a locus with both alleles missing is "-1,-1".
TEST_F(KinalyzerTest, TheHeaderIsTheDocumentedOneWithHeadingsToo) {
    sibPops();
    untick(kIndCol);
    untick(kPopCol);
    untick(kCohortCol);
    session().table.setText(1, 6, " Loc  B ");
    write(KinAlyzer);
    EXPECT_EQ(file("-KINALYZER.CSV"),
              crlf({"Loci,1a,1b,2a,2b", "Ind-1,112,114,201,201", "Ind-2,-1,114,203,205", "Ind-3,116,116,-1,-1",
                    "Ind-4,112,116,201,203", "Ind-5,114,-1,205,205", "Ind-6,112,112,203,201"}));
}

// An empty population choice is turned down: no file of a heading line alone.
TEST_F(KinalyzerTest, NothingChosenIsTurnedDown) {
    sibPops();
    untick(kCohortCol);
    EXPECT_WRITE(KinAlyzer, emptyUseLeft("Population Selection for KINALYZER", "KINALYZER"));
    EXPECT_TRUE(filesWritten().empty());
}

// The identifier box may name a column beyond the table when no identifier
// is used: the header reads no heading, so nothing stops the run.
TEST_F(KinalyzerTest, AnIdentifierBoxBeyondTheTableIsNotRead) {
    sibPops();
    untick(kIndCol);
    untick(kPopCol);
    untick(kCohortCol);
    specForm().txtIndIDCol.setText("40");
    write(KinAlyzer);
    EXPECT_EQ(file("-KINALYZER.CSV").substr(0, 18), "Loci,1a,1b,2a,2b\r\n");
}

}  // namespace
}  // namespace moltra::test
