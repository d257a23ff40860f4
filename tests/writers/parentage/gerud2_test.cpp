// The GERUD2 writer: progeny arrays per known parent or one array of every
// individual, complete rows only, and the allele-frequency file on request.
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "writers/parentage/progeny_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

const char* const kAskNo =
    "msgbox \"Create Allele Frequency File\" \"Do you want to create a GERUD allele frequency file in addition to "
    "the progenay array file?\" question YesNo -> No\n";
const char* const kAskYes =
    "msgbox \"Create Allele Frequency File\" \"Do you want to create a GERUD allele frequency file in addition to "
    "the progenay array file?\" question YesNo -> Yes\n";

// Two mothers: "M 1" sampled once, M2 first with missing alleles, then
// complete; offspring of each, one of "M 1" with a missing allele.
const Rows kFamilies = {
    {"Id", "Mother", "Locus One", "Locus One", "L2", "L2"},
    {"M 1", "", "152", "148", "7", "95"},
    {"off1", "M 1", "152", "150", "7", "7"},
    {"off2", "M 1", "0", "150", "95", "95"},
    {"M2", "0", "0", "0", "7", "95"},
    {"off3", "M2", "148", "148", "95", "7"},
    {"M2", "", "150", "152", "95", "95"},
    {"off4", "M 1", "148", "152", "1234", "7"},
    {"LongIdentifier9", "M2", "152", "148", "7", "7"},
};

class GerudTest : public ProgenyWriterTest {
protected:
    void families() {
        table(kFamilies);
        layout(2, 2, 3);
        options({{kHeadingRow, 1}, {kIndCol, 1}, {kParent1Col, 2}});
        output("kin");
        prepareRun();
    }
};

// One file per known parent in order of first appearance ("" and "0" name
// no parent): the parent line from its first complete row after a message
// for the incomplete one, identifiers and headings cut to eight characters
// with blanks as "_", incomplete offspring left out and counted; then the
// frequencies over every data row.
TEST_F(GerudTest, KnownParentsGetOneArrayEachAndTheFrequenciesFollow) {
    families();
    EXPECT_WRITE(Gerud, std::string(kAskYes) + R"(
msgbox "GERUD Progeny File" "1 individuals were not added to the M 1-GERUD-PROGENY.txt file because of missing allelic data." information OK -> OK
msgbox "Missing Parent Alleles" "Could not add the genotype for M2 to the GERUD M2 PROGENY-GERUD.txt file because it has missing loci values." information OK -> OK
)");
    expectGolden("-GERUD-M 1-PROGENY.txt", "parentage", "kin-GERUD-M 1-PROGENY.txt");
    expectGolden("-GERUD-M2-PROGENY.txt", "parentage", "kin-GERUD-M2-PROGENY.txt");
    expectGolden("-GERUD-ALLELE FREQUENCIES.txt", "parentage", "kin-GERUD-ALLELE FREQUENCIES.txt");
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"kin-GERUD-ALLELE FREQUENCIES.txt",
                                                        "kin-GERUD-M 1-PROGENY.txt", "kin-GERUD-M2-PROGENY.txt"}));
}

// Without identifiers no parent line is written and offspring are "Ind-"
// and their data-row number; after No there is no frequency file.
TEST_F(GerudTest, WithoutIdentifiersThereIsNoParentLine) {
    families();
    untick(kIndCol);
    untick(kHeadingRow);
    EXPECT_WRITE(Gerud, std::string(kAskNo) + R"(
msgbox "GERUD Progeny File" "1 individuals were not added to the M 1-GERUD-PROGENY.txt file because of missing allelic data." information OK -> OK
)");
    EXPECT_EQ(file("-GERUD-M 1-PROGENY.txt"),
              crlf({"2", "2", "Locus-1\tLocus-2", "Ind-2\t152\t150\t7\t7", "Ind-7\t148\t152\t1234\t7"}));
    EXPECT_EQ(file("-GERUD-M2-PROGENY.txt"),
              crlf({"2", "2", "Locus-1\tLocus-2", "Ind-5\t148\t148\t95\t7", "Ind-8\t152\t148\t7\t7"}));
    EXPECT_FALSE(written("-GERUD-ALLELE FREQUENCIES.txt"));
}

// Without a known-parent column every complete row is an offspring of one
// file; a half-typed locus keeps the row out as a wholly missing one does,
// so the missing symbol never reaches the array, and so does an empty
// database field. The message names the file as the program always has.
TEST_F(GerudTest, WithoutKnownParentsEveryCompleteRowIsInOneFile) {
    table({{"a", "x", "1", "2", "?", "?"}, {"b", "x", "3", "4", "5", "6"}, {"c", "x", "7", "?", "8", "9"},
           {"d", "x", "1", "1", "2", "2"}, {"e", "x", "1", kNull, "2", "2"}},
          "?");
    layout(2, 1, 3);
    option(kLociNum, "02");
    prepareRun();
    EXPECT_WRITE(Gerud, std::string(kAskNo) + R"(
msgbox "GERUD Progeny File" "3 individuals were not added to the -GERUD-NO MOTHER PROGENY.txt file because of missing allelic data." information OK -> OK
)");
    EXPECT_EQ(file("-GERUD-NO PARENT PROGENY.txt"),
              crlf({"2", "02", "Locus-1\tLocus-2", "Ind-2\t3\t4\t5\t6", "Ind-4\t1\t1\t2\t2"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-GERUD-NO PARENT PROGENY.txt"});
}

// The frequencies count every typed cell, whether its row reached an array
// or not, over the listed alleles, so that they sum to 1 (a letter is no
// allele, an empty database field no copy at all); a locus with nothing
// typed has its name line only, and the user is told. The full heading,
// blanks as "_", names the locus.
TEST_F(GerudTest, FrequenciesCountEveryTypedCellOfTheTable) {
    table({{"Id", "Long Locus Name", "Long Locus Name", "B", "B"},
           {"a", "100", "A", "0", "0"},
           {"b", "100", "102", "0", "0"},
           {"c", "0", "102", "0", "0"},
           {"d", kNull, "100", "0", "0"}});
    layout(2, 2, 2);
    option(kHeadingRow, 1);
    prepareRun();
    EXPECT_WRITE(Gerud, std::string(kAskYes) + R"(
msgbox "GERUD Progeny File" "4 individuals were not added to the -GERUD-NO MOTHER PROGENY.txt file because of missing allelic data." information OK -> OK
msgbox "Locus Without Alleles" "No allele is typed at the locus B in any row, so its allele frequencies in the GERUD2 file are empty and GERUD2 will not read the file. Leave such a locus out of the table and write the file again." exclamation OK -> OK
)");
    EXPECT_EQ(file("-GERUD-NO PARENT PROGENY.txt"), crlf({"0", "2", "Long_Loc\tB"}));
    EXPECT_EQ(file("-GERUD-ALLELE FREQUENCIES.txt"),
              crlf({"2 loci", "!Long_Locus_Name", "100\t0.600000", "102\t0.400000", "!B"}));
}

// A known parent whose value no file name can hold stays in the output
// folder: "/" becomes "_" in the name, while the messages keep the value.
// A known-parent column with no value gives no progeny file at all.
TEST_F(GerudTest, KnownParentValuesStayInsideTheOutputFolder) {
    table({{"p", "../up/x", "1", "1"}, {"q", "../up/x", "0", "1"}, {"r", "", "2", "2"}});
    layout(1, 1, 3);
    option(kParent1Col, 2);
    prepareRun();
    EXPECT_WRITE(Gerud, std::string(kAskNo) + R"(
msgbox "GERUD Progeny File" "1 individuals were not added to the ../up/x-GERUD-PROGENY.txt file because of missing allelic data." information OK -> OK
)");
    EXPECT_EQ(file("-GERUD-.._up_x-PROGENY.txt"), crlf({"1", "1", "Locus-1", "Ind-1\t1\t1"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-GERUD-.._up_x-PROGENY.txt"});

    table({{"p", "", "1", "1"}, {"q", "0", "2", "2"}});
    EXPECT_WRITE(Gerud, kAskNo);
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-GERUD-.._up_x-PROGENY.txt"});
}

TEST_F(GerudTest, AMissingFolderStopsTheRun) {
    families();
    expectMissingFolderStops(Gerud, kAskNo);
}

// Known parents whose names become the same file name ("a/b" and "a_b",
// "A" and "a" on a file system that ignores case) keep a file each.
TEST_F(GerudTest, ParentsWhoseFileNamesWouldCollideKeepAFileEach) {
    table({{"o1", "a/b", "1", "2"}, {"o2", "a_b", "3", "4"}, {"o3", "A", "5", "6"}, {"o4", "a", "7", "8"}});
    layout(1, 1, 3);
    option(kParent1Col, 2);
    output("kin");
    prepareRun();
    EXPECT_WRITE(Gerud, kAskNo);
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"kin-GERUD-A-PROGENY.txt", "kin-GERUD-a_b-PROGENY.txt",
                                                        "kin-GERUD-a_b~2-PROGENY.txt", "kin-GERUD-a~2-PROGENY.txt"}));
    EXPECT_EQ(file("-GERUD-a_b~2-PROGENY.txt"), crlf({"1", "1", "Locus-1", "Ind-2\t3\t4"}));
}

// Frequencies count alleles by value ("0152" is 152) and sum to 1 over the
// listed alleles; a locus with no allele typed is named to the user.
TEST_F(GerudTest, FrequenciesByValueAndUntypedLociNamed) {
    table({{"Id", "L1", "L1", "L2", "L2"}, {"a", "152", "0152", "0", "0"}, {"b", "150", "152", "0", "0"}});
    layout(2, 2, 2);
    options({{kHeadingRow, 1}, {kIndCol, 1}});
    output("kin");
    prepareRun();
    EXPECT_WRITE(Gerud, std::string(kAskYes) + R"(
msgbox "GERUD Progeny File" "2 individuals were not added to the -GERUD-NO MOTHER PROGENY.txt file because of missing allelic data." information OK -> OK
msgbox "Locus Without Alleles" "No allele is typed at the locus L2 in any row, so its allele frequencies in the GERUD2 file are empty and GERUD2 will not read the file. Leave such a locus out of the table and write the file again." exclamation OK -> OK
)");
    const std::string freq = file("-GERUD-ALLELE FREQUENCIES.txt");
    EXPECT_NE(freq.find("152\t0.750000\r\n"), std::string::npos) << freq;
}

// Identifiers that share their first eight characters stay apart (GERUD
// keys parents and offspring by them), blanks made "_" first.
TEST_F(GerudTest, CutIdentifiersStayDistinct) {
    table({{"Individual 1", "1", "2"}, {"Individual_2", "3", "4"}, {"Ind", "5", "6"}});
    layout(1, 1, 2);
    option(kIndCol, 1);
    output("kin");
    prepareRun();
    EXPECT_WRITE(Gerud, kAskNo);
    EXPECT_EQ(file("-GERUD-NO PARENT PROGENY.txt"),
              crlf({"3", "1", "Locus-1", "Individu\t1\t2", "Individ2\t3\t4", "Ind\t5\t6"}));
}

// A file a parent, and more parents than the desktop's usual limit of
// open files (1,024): 2,100 offspring naming 1,050 parents write 1,050
// files, for no descriptor is kept per file until the commit.
TEST_F(GerudTest, MoreParentsThanOpenFilesWriteAFileEach) {
    constexpr int kParents = 1050;
    Rows rows = {{"Id", "Mother", "L1", "L1"}};
    for (int p = 1; p <= kParents; ++p)
        for (const char* o : {"a", "b"}) rows.push_back({"o" + std::to_string(p) + o, "M" + std::to_string(p), "150", "152"});
    table(rows);
    layout(1, 2, 3);
    options({{kHeadingRow, 1}, {kIndCol, 1}, {kParent1Col, 2}});
    output("kin");
    prepareRun();
    rlimit was = {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
    rlimit desktop = was;
    desktop.rlim_cur = std::min<rlim_t>(1024, was.rlim_max);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &desktop), 0);
    EXPECT_WRITE(Gerud, kAskNo);
    ::setrlimit(RLIMIT_NOFILE, &was);
    EXPECT_EQ(filesWritten().size(), static_cast<std::size_t>(kParents));
    EXPECT_EQ(file("-GERUD-M1050-PROGENY.txt"), crlf({"2", "1", "L1", "o1050a\t150\t152", "o1050b\t150\t152"}));
}

}  // namespace
}  // namespace moltra::test
