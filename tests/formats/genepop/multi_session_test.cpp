// One raw-data run through the forms with GENEPOP and the ten
// multi-purpose formats ticked: every file they write against its golden
// file, with what earlier steps of the run leave for later writers (rows
// regrouped by population, the repeat size the user typed).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/numbers.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

TEST(MultiCommonSession, GenepopAndTheTenMultiPurposeFormatsInOneRun) {
    overrideDecimalSeparator('.');
    SessionRunner r;
    std::string script = R"(
click "Create From Raw Data"
folder Form6.Dir1 "$DATA/formats/multi/session"
select File1 "field.txt"
type txtLociNumImport "2"
tick chkOpt(1)
tick chkOpt(3)
tick chkOpt(4)
tick chkOpt(10)
type txtSpatialData "3"
tick chkOpt(11)
type txtSpatialData2 "4"
type txtFirstAllele "5"
tick chkOpt(14)
click Proceed
msgbox "Data Preview" -> Yes
expect form Form10 visible
expect txtFilename text "field"
)";
    for (int box : {17, 18, 19, 20, 21, 22, 32, 33, 35, 46, 47})
        script += "tick chkProgram(" + std::to_string(box) + ")\n";
    script += R"(
type txtFolder "$TMP"
click MOLTRA
dialog "Loci Repeat Motifs"
  expect txtRepeat(0) text "4"
  expect txtRepeat(1) text "2"
  type txtRepeat(1) "3"
  click cmdAccept
msgbox "Create ARLEQUIN Structure?" question YesNo -> Yes
input "Structure Name" default "Structure1" -> "Regions"
dialog "Group Structure for ARLEQUIN"
  expect lstParents items "North Bay|South|East"
  highlight lstParents "North Bay" "South" "East"
  click cmdParentRem
  highlight lstCohorts "South" "East"
  click cmdOffspringAdd
  click cmdSelCohort
input "SPAGEDI Spatial Groups" default "0" -> "2"
beep
expect form Form9 visible
)";
    for (const char* suffix : {"-GENEPOP.txt", "-GENEPOP-POPULATION NAMES.txt", "-ARLEQUIN.arp", "-PHYLIP.txt",
                               "-FSTAT.dat", "-FSTAT-POPULATION NAMES.lab", "-MSA.dat", "-SPAGEDI.txt",
                               "-MICROSAT.txt", "-TFPGA.dat", "-GDA.nex", "-GENETIX.gtx", "-IDENTIX.gtx"})
        script += std::string("compare \"$TMP/field") + suffix + "\" \"$DATA/formats/multi/session/field" + suffix +
                  "\"\n";
    EXPECT_SCRIPT(r, script);
    overrideDecimalSeparator('\0');
}

}  // namespace
}  // namespace moltra::test
