// The FAMSPHERE writer: parent and progeny files under "# " title lines,
// mothers from 1 and fathers from 2001, and ID tables with identifiers.
#include <string>
#include <vector>

#include "writers/parentage/progeny_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class FamsphereTest : public ProgenyWriterTest {};

TEST_F(FamsphereTest, ParentsAndOffspringMatchTheGoldenFiles) {
    families(ParentOffspring::Both);
    EXPECT_WRITE(Famsphere, familyChoices("FAMSPHERE"));
    for (const char* suffix : {"-FAMSPHERE-PARENTS.par", "-FAMSPHERE-PARENT ID TABLE.txt", "-FAMSPHERE-PROGENY.pro",
                               "-FAMSPHERE-PROGENY ID TABLE.txt"})
        expectGolden(suffix, "parentage", std::string("fam") + suffix);
    EXPECT_EQ(filesWritten().size(), 4u);
}

// Parents only with male codes alone: fathers from 2001; without
// identifiers no ID table and no number beyond the parent's.
TEST_F(FamsphereTest, ParentsOnlyWithoutIdentifiersWriteOneFile) {
    families(ParentOffspring::Parents);
    untick(kIndCol);
    untick(kPopCol);
    EXPECT_WRITE(Famsphere, R"(
dialog "Sex Identification for FAMSPHERE"
  highlight lstCohorts "F" "M"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-FAMSPHERE-PARENTS.par"),
              crlf({"# fam", "150\t-99\t95\t95\t2001", "148\t150\t7\t95\t2002", "148\t152\t7\t7\t2003"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"fam-FAMSPHERE-PARENTS.par"});
}

// A converted table has neither sex nor cohort column: offspring only
// writes every individual of the chosen populations with its ID table (an
// empty identifier gives a line that starts with a TAB); the other answers
// stop at the guards.
TEST_F(FamsphereTest, ConvertedTablesWriteProgenyOnly) {
    Rows rows = kFamilies;
    rows[7][1] = "";
    families(ParentOffspring::Offspring, rows);
    untick(kSexCol);
    untick(kCohortCol);
    EXPECT_WRITE(Famsphere, R"(
dialog "Population Selection for FAMSPHERE"
  highlight lstCohorts "P1" "P2"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-FAMSPHERE-PROGENY.pro"),
              crlf({"# fam", "148\t148\t7\t7", "148\t150\t7\t95", "150\t150\t7\t7", "148\t152\t7\t7"}));
    EXPECT_EQ(file("-FAMSPHERE-PROGENY ID TABLE.txt"),
              crlf({"RAW ID\tFAMSPHERE ID", "f2\t1", "m2\t2", "\t3", "o3\t4"}));
    EXPECT_EQ(filesWritten().size(), 2u);

    const std::string parentsOnly =
        "msgbox \"Input Error\" \"A FAMSPHERE parent input file cannot be created because you have not specified "
        "a column for sex identification.\" information OK -> OK\n";
    const std::string both =
        "msgbox \"Input Error\" \"FAMSPHERE input files cannot be created because you have not specified columns "
        "containing cohort identification and/or sex identification to differentiate between males and females "
        "and/or parents and offspring.\" information OK -> OK\n";
    output("guarded");
    for (ParentOffspring answer : {ParentOffspring::Parents, ParentOffspring::Both}) {
        session().run.parentOffspring = answer;
        EXPECT_WRITE(Famsphere, answer == ParentOffspring::Parents ? parentsOnly : both);
    }
    EXPECT_EQ(filesWritten().size(), 2u);
}

// No population chosen is turned down: no files of title lines and headings only.
TEST_F(FamsphereTest, NoPopulationChosenIsTurnedDown) {
    families(ParentOffspring::Both);
    EXPECT_WRITE(Famsphere, emptyUseLeft("Population Selection for FAMSPHERE", "FAMSPHERE"));
    EXPECT_TRUE(filesWritten().empty());
}

// The parent file is opened before the cohort split: a missing folder
// stops the run there.
TEST_F(FamsphereTest, AMissingFolderStopsBeforeTheCohortSplit) {
    families(ParentOffspring::Both);
    untick(kPopCol);
    expectMissingFolderStops(Famsphere, R"(
dialog "Sex Identification for FAMSPHERE"
  click cmdSelCohort
)");
}

// FAMSPHERE takes "-99" for a missing allele and any other number, 0
// included, for an allele a parent must carry: one offspring with one
// allele missing, whatever the table's own missing code.
TEST_F(FamsphereTest, AMissingAlleleIsWrittenAsMinus99) {
    for (const std::string code : {"0", "?"}) {
        table({{"Pop", "Id", "Cohort", "Sex", "Loc A", "Loc A", "L B", "L B"},
               {"P1", "o1", "2000", "F", code, "152", "7", "95"}},
              code);
        layout(2, 2, 5);
        prepareRun(ParentOffspring::Offspring);
        write(Famsphere);
        EXPECT_EQ(file("-FAMSPHERE-PROGENY.pro"), crlf({"# run", "-99\t152\t7\t95"})) << code;
    }
}

}  // namespace
}  // namespace moltra::test
