// KINALYZER: heading line, labels and "allele/allele" fields with "-1" for
// a missing allele.
#include <string>

#include "sibship_fixture.h"
#include "writers/sibship/kinalyzer.h"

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
    expectSibshipGolden("-KINALYZER.CSV", "pops_c_a-KINALYZER.CSV");
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"pops_c_a-KINALYZER.CSV"});
}

// Without headings and identifiers: generic headings and generated labels
// that count only the rows the cohort filter lets through.
TEST_F(KinalyzerTest, GeneratedLabelsCountWrittenRowsOnly) {
    sibPops();
    untick(kHeadingRow);
    untick(kIndCol);
    untick(kPopCol);
    EXPECT_WRITE(KinAlyzer, R"(
dialog "Cohort Selection for KINALYZER"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Use"
  expect cmdSelCohort caption "Select Cohorts"
  expect lstCohorts items "NULL|2001|2002"
  highlight lstCohorts "NULL" "2002"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-KINALYZER.CSV"),
              crlf({"Ind ID,Locus-1,Locus-2", "Ind-1,-1/114,203/205", "Ind-2,114/-1,205/205"}));
}

// With headings but no identifier option: the first heading is still the
// identifier box's column; a heading with blanks keeps them; a locus with
// both alleles missing is "-1/-1".
TEST_F(KinalyzerTest, HeadingOfTheIdentifierBoxWithGeneratedLabels) {
    sibPops();
    untick(kIndCol);
    untick(kPopCol);
    untick(kCohortCol);
    session().table.setText(1, 6, " Loc  B ");
    write(KinAlyzer);
    EXPECT_EQ(file("-KINALYZER.CSV"),
              crlf({"Id,Loc A, Loc  B ", "Ind-1,112/114,201/201", "Ind-2,-1/114,203/205", "Ind-3,116/116,-1/-1",
                    "Ind-4,112/116,201/203", "Ind-5,114/-1,205/205", "Ind-6,112/112,203/201"}));
}

// An empty population choice leaves the heading line alone.
TEST_F(KinalyzerTest, NothingChosenLeavesTheHeadingLine) {
    sibPops();
    untick(kCohortCol);
    EXPECT_WRITE(KinAlyzer, R"(
dialog "Population Selection for KINALYZER"
  click cmdSelCohort
)");
    EXPECT_EQ(file("-KINALYZER.CSV"), crlf({"Id,Loc A,Loc B"}));
}

// The identifier box names a column beyond the table: with headings the
// run stops in an orderly way, having written nothing more.
TEST_F(KinalyzerTest, IdentifierHeadingOutsideTheTableStopsTheRun) {
    sibPops();
    untick(kIndCol);
    untick(kPopCol);
    untick(kCohortCol);
    specForm().txtIndIDCol.setText("40");
    try {
        write(KinAlyzer);
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure& e) {
        EXPECT_EQ(e.kind(), RunFailure::Kind::OutOfRange);
    }
    EXPECT_EQ(file("-KINALYZER.CSV"), "");
}

}  // namespace
}  // namespace moltra::test
