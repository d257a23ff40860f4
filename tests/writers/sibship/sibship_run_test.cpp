// A run of three sibship writers from the raw-data road: the dispatch asks
// the parent/offspring question for PARENTAGE, then calls PARENTAGE, PRT
// and KINALYZER in box order, each with its own population chooser over
// the populations the run regrouped.
#include "core/clock_seed.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

TEST(SibshipRun, ParentagePrtAndKinalyzerInOneRun) {
    SessionRunner r;
    fixClockDraw(6.5 / 100000);  // the seed 7
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
folder Form6.Dir1 "$DATA/run"
select File1 "plot.2010.txt"
type txtLociNumImport "2"
type txtFirstAllele "3"
tick chkOpt(3)
tick chkOpt(4)
click Proceed
msgbox "Data Preview" -> Yes
tick chkProgram(57)
tick chkProgram(4)
tick chkProgram(3)
type txtFolder "$TMP"
click MOLTRA
dialog "Data Specifications"
  click optOff
  click cmdParOff
dialog "Population selection for PARENTAGE"
  expect lstCohorts items "A|B"
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  click cmdSelCohort
dialog "Population Selection for PRT"
  expect lstCohorts items "A|B"
  click cmdParentAddAll
  click cmdSelCohort
dialog "Population Selection for KINALYZER"
  expect lstCohorts items "A|B"
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  click cmdSelCohort
beep
expect form Form10 hidden
contains "$TMP/plot-PARENTAGE-INPUT.txt" exactly "datafile: plot-PARENTAGE-OFFSPRING.txt\r\nburn-in: 1000\r\nmuprior: uniform\r\nsamples: 1000\r\nseed: 7\r\nthinning: 100\r\nfreqmodel: 0\r\n"
contains "$TMP/plot-PARENTAGE-OFFSPRING.txt" exactly "148\t150\t200\t200\r\n"
contains "$TMP/plot-PARENTAGE-OFFSPRING ID TABLE.txt" exactly "RAW ID\tPARENTAGE ID\r\nb1\t1\r\n"
contains "$TMP/plot-PRT.txt" exactly "150\t152\t200\t204\t1\t1\r\n150\t150\t204\t208\t2\t1\r\n148\t150\t200\t200\t3\t2\r\n"
contains "$TMP/plot-PRT-POPULATION ID TABLE.txt" exactly "POP ID\tPRT ID\r\nA\t1\r\nB\t2\r\n"
contains "$TMP/plot-PRT-INDIVIDUAL ID TABLE.txt" exactly "RAW ID\tPRT ID\r\na1\t1\r\na2\t2\r\nb1\t3\r\n"
contains "$TMP/plot-KINALYZER.CSV" exactly "Loci,1a,1b,2a,2b\r\nb1,148,150,200,200\r\n"
)");
    fixClockDraw(std::nullopt);
    EXPECT_EQ(r.session().run.parentOffspring, ParentOffspring::Offspring);
}

}  // namespace
}  // namespace moltra::test
