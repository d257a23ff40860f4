// The FAMOZ writer: allele frequencies over the whole table, then the
// parents and offspring of the cohort split in allele index codes, and an
// ID table with identifiers.
#include <string>
#include <vector>

#include "writers/parentage/progeny_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

// Locus 1 has the alleles 100 < 102 < 104 in five typed copies; locus 2 a
// letter that counts as a copy but is no allele.
const Rows kParentsAndOffspring = {
    {"Pop", "Id", "Cohort", "L1", "L1", "L2", "L2"},
    {"North Bay", "p 1", "1990", "100", "102", "0", "0"},
    {"North Bay", "o1", "2000", "102", "102", "A", "7"},
    {"South", "p2", "1990", "104", "0", "7", "9"},
    {"South", "o2", "", "0", "0", "9", "9"},
};

const char* const kAllChosen = R"(
dialog "Population Selection for FAMOZ"
  click cmdParentAddAll
  click cmdSelCohort
dialog "Cohort Identification for FAMOZ"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Parents"
  expect lblFemale caption "Offspring"
  expect lstCohorts items "NULL|1990|2000"
  expect lstCohorts highlighted "NULL"
  click cmdOffspringAdd
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
expect form Form12 unloaded
)";

class FamozTest : public ProgenyWriterTest {
protected:
    void parentsAndOffspring(ParentOffspring answer = ParentOffspring::Both) {
        table(kParentsAndOffspring);
        layout(2, 2, 4);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}});
        output("my run");
        prepareRun(answer);
    }
};

// Frequencies with ten decimals (0.2, 0.6, 0.2 over five copies; the
// letter's locus sums to 1 over its listed alleles, as FAMOZ requires), the counts, then each block
// numbered from 1 with "-5" for a missing allele and 0 for the letter; the
// base name's blank becomes "_" in both file names.
TEST_F(FamozTest, BlocksAndFrequenciesMatchTheGoldenFiles) {
    parentsAndOffspring();
    EXPECT_WRITE(Famoz, kAllChosen);
    expectGoldenAt(std::filesystem::path(folder()) / "my_run-FAMOZ.txt", "parentage", "my_run-FAMOZ.txt");
    expectGoldenAt(std::filesystem::path(folder()) / "my_run-FAMOZ-ID TABLE.txt", "parentage", "my_run-FAMOZ-ID TABLE.txt");
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"my_run-FAMOZ-ID TABLE.txt", "my_run-FAMOZ.txt"}));

    // A second call with the same base name gives the same names again;
    // without identifiers the FAMOZ file is the same and has no ID table.
    untick(kIndCol);
    std::filesystem::remove(std::filesystem::path(folder()) / "my_run-FAMOZ-ID TABLE.txt");
    EXPECT_WRITE(Famoz, kAllChosen);
    expectGoldenAt(std::filesystem::path(folder()) / "my_run-FAMOZ.txt", "parentage", "my_run-FAMOZ.txt");
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"my_run-FAMOZ.txt"});
}

// Alleles count by value ("0102" is 102), so that the frequencies sum to 1;
// a locus with no allele typed is named to the user.
TEST_F(FamozTest, FrequenciesByValueAndUntypedLociNamed) {
    table({{"Cohort", "L1", "L1", "L2", "L2"}, {"1990", "100", "0102", "0", "0"}, {"2000", "102", "102", "0", "0"}});
    layout(2, 2, 2);
    options({{kHeadingRow, 1}, {kCohortCol, 1}});
    output("f");
    prepareRun(ParentOffspring::Both);
    EXPECT_WRITE(Famoz, R"(
msgbox "Locus Without Alleles" "No allele is typed at the locus L2 in any row, so its allele frequencies in the FAMOZ file are empty and FAMOZ will not read the file. Leave such a locus out of the table and write the file again." exclamation OK -> OK
dialog "Cohort Identification for FAMOZ"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)");
    EXPECT_EQ(fileNamed("f-FAMOZ.txt"), crlf({"2", "2 0.2500000000 0.7500000000", "0", "1\t1", "1\t1\t2\t-5\t-5", "",
                                             "1\t2\t2\t-5\t-5", ""}));
}

// One population chosen: the frequencies stay those of the whole table,
// the records are that population's only. No population chosen is turned
// down.
TEST_F(FamozTest, TheChoicesNarrowTheRecordsButNotTheFrequencies) {
    parentsAndOffspring();
    untick(kIndCol);
    EXPECT_WRITE(Famoz, emptyUseLeft("Population Selection for FAMOZ", "FAMOZ"));
    EXPECT_TRUE(filesWritten().empty());
    EXPECT_WRITE(Famoz, R"(
dialog "Population Selection for FAMOZ"
  click cmdParentAdd
  expect lstParents items "North Bay"
  click cmdSelCohort
dialog "Cohort Identification for FAMOZ"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(fileNamed("my_run-FAMOZ.txt"),
              crlf({"2", "3 0.2000000000 0.6000000000 0.2000000000", "2 0.4000000000 0.6000000000", "2\t0",
                    "1\t1\t2\t-5\t-5", "2\t2\t2\t0\t1", "", ""}));
}

// A locus with every cell missing (an empty database field among them) has
// the frequency line "0", which the user is told of, and codes "-5" twice;
// "1" and "1.0" are one cohort, offered once.
TEST_F(FamozTest, AWhollyMissingLocusIsNamedAndOneCohortOfTwoSpellings) {
    table({{"a", "1", "5", "0", "0", "0"}, {"b", "1.0", "0", "6", kNull, "0"}});
    layout(2, 1, 3);
    option(kCohortCol, 2);
    prepareRun(ParentOffspring::Both);
    EXPECT_WRITE(Famoz, R"(
msgbox "Locus Without Alleles" "No allele is typed at the locus Locus-2 in any row, so its allele frequencies in the FAMOZ file are empty and FAMOZ will not read the file. Leave such a locus out of the table and write the file again." exclamation OK -> OK
dialog "Cohort Identification for FAMOZ"
  expect lstCohorts items "1"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-FAMOZ.txt"), crlf({"2", "2 0.5000000000 0.5000000000", "0", "2\t0", "1\t1\t-5\t-5\t-5",
                                        "2\t-5\t2\t-5\t-5", "", ""}));
}

// Parents only or offspring only, or no cohort column: one box, no file.
TEST_F(FamozTest, RefusalsWriteNothing) {
    const std::string dataError =
        "msgbox \"Data Error\" \"A FAMOZ input file cannot be created because both parental and offspring data "
        "must be present in the same source.\" information OK -> OK\n";
    for (ParentOffspring answer : {ParentOffspring::Parents, ParentOffspring::Offspring}) {
        parentsAndOffspring(answer);
        EXPECT_WRITE(Famoz, dataError);
    }
    parentsAndOffspring(ParentOffspring::Both);
    untick(kCohortCol);
    EXPECT_WRITE(Famoz, "msgbox \"No Cohort Data\" \"A FAMOZ file cannot be created because there wasn't any cohort "
                        "information defining parents from offspring.\" information OK -> OK\n");
    EXPECT_TRUE(filesWritten().empty());
}

}  // namespace
}  // namespace moltra::test
