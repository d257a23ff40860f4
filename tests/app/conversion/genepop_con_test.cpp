// The GENEPOP reader: each file read into the converted table, compared
// cell by cell, and the files it cannot read ending in the conversion error.
#include <string>
#include <vector>

#include "app/conversion/conversion_fixture.h"

namespace moltra::test {
namespace {

const std::string kProceed = "dialog \"GENEPOP Population Names\"\nclick Proceed\n";

struct GenepopReadCase {
    const char* name;
    const char* file;
    std::vector<Row> table;
};

class GenepopRead : public ConversionTest, public ::testing::WithParamInterface<GenepopReadCase> {};

TEST_P(GenepopRead, FillsTheTable) {
    file("in.txt", GetParam().file);
    auto result = convert("GENEPOP", "in.txt", kProceed);
    ASSERT_TRUE(result.ok) << result;
    expectTable(GetParam().table);
}

const Row kGenepopHead2 = {"Population", "Individual", "L1", "L1", "L2", "L2"};

INSTANTIATE_TEST_SUITE_P(
    Cases, GenepopRead,
    ::testing::Values(
        GenepopReadCase{"MarkersInAnyCaseAndMixedTokens",
                 "title\r\nL1\r\nL2\r\nPop\r\na ,  0102 105110\r\nPOP\r\nb ,\t000105  0000\r\npop\r\nc , 000000 0303\r\n",
                 {kGenepopHead2,
                  {"Pop-1", "a", "1", "2", "105", "110"},
                  {"Pop-2", "b", "0", "105", "0", "0"},
                  {"Pop-3", "c", "0", "0", "3", "3"}}},
        // Locus names on one line, separated by commas.
        GenepopReadCase{"LocusNamesOnOneLine",
                 "title\nL1, L2\nPOP\na, 0102 0304\nb, 105000 0000\n",
                 {kGenepopHead2, {"Pop-1", "a", "1", "2", "3", "4"}, {"Pop-1", "b", "105", "0", "0", "0"}}},
        // The title is the whole first line, commas and all.
        GenepopReadCase{"CommaInTheTitle",
                 "Kodiak_2010, L1, L2\nL1, L2\nPOP\na, 0102 0304\n",
                 {kGenepopHead2, {"Pop-1", "a", "1", "2", "3", "4"}}},
        // Blank lines are no fields: a trailing one after an odd number of
        // individuals adds no empty individual.
        GenepopReadCase{"BlankLinesAreSkipped",
                 "\nt\n\nL1\n \nL2\n\npop\n\na, 0102 0304\n\t\n",
                 {kGenepopHead2, {"Pop-1", "a", "1", "2", "3", "4"}}},
        // Tokens of five or of more than six characters are dropped: the
        // next genotype moves one locus to the left.
        GenepopReadCase{"OddTokensAreDropped",
                 "t\nL1\nL2\npop\na, 10102 0304\nb, 1 0102 1234567 12 0304\n",
                 {kGenepopHead2, {"Pop-1", "a", "3", "4", "", ""}, {"Pop-1", "b", "1", "2", "3", "4"}}},
        // Two markers in a row: population 2 has no individuals.
        GenepopReadCase{"EmptyPopulation",
                 "t\nL1\nL2\npop\na, 0101 0101\npop\npop\nc, 0202 0202\n",
                 {kGenepopHead2, {"Pop-1", "a", "1", "1", "1", "1"}, {"Pop-3", "c", "2", "2", "2", "2"}}},
        // A label with no genotype field after it is not stored; its row
        // (the count of 1.5 individuals rounds to 2) stays empty.
        GenepopReadCase{"LastLabelAlone",
                 "t\nL1\nL2\npop\na, 0101 0202\nlast\n",
                 {kGenepopHead2, {"Pop-1", "a", "1", "1", "2", "2"}, {"", "", "", "", "", ""}}},
        // A second comma splits the line: the rest is the label of another
        // individual whose genotypes are the next line.
        GenepopReadCase{"SecondComma",
                 "t\nL1\npop\na, 0102, b\n0304\nc, 0505\n",
                 {{"Population", "Individual", "L1", "L1"},
                  {"Pop-1", "a", "1", "2"},
                  {"Pop-1", "b", "3", "4"},
                  {"Pop-1", "c", "5", "5"}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ConversionTest, GenepopNamesFromTheDialogAndTheFinishingStep) {
    file("in.gen", "t\nL1\npop\na, 0102\npop\nb, 0304\n");
    auto result = convert("GENECLASS", "in.gen", R"(dialog "GENECLASS Population Names"
expect lblPop(0) caption "Pop 1"
expect lblPop(1) visible
expect txtPop(2) hidden
type txtPop(0) "North, 2010"
type txtPop(1) ""
click Proceed
)");
    ASSERT_TRUE(result.ok) << result;
    expectTable({{"Population", "Individual", "L1", "L1"}, {"North, 2010", "a", "1", "2"}, {"", "b", "3", "4"}});
    EXPECT_SCRIPT(r, R"(
expect form Form15 hidden
expect form Form9 visible
)");
    EXPECT_EQ(r.session().table.missingCode(), "0");
    EXPECT_EQ(writerCalls(), std::vector<int>{17});
}

// The names dialog left by its close box or Escape: the conversion stops,
// says so, and no writer runs.
TEST_F(ConversionTest, GenepopNamesDialogLeftStopsTheConversion) {
    file("in.gen", "t\nL1\npop\na, 0102\npop\nb, 0304\n");
    const std::string stopped =
        "msgbox \"Conversion Error\" \"The population names were not confirmed, so the conversion has stopped: no "
        "file was created or changed.\" critical OK -> OK\nexpect form Form15 visible\nexpect form Form16 unloaded\n";
    auto result = convert("GENECLASS", "in.gen", "dialog \"GENECLASS Population Names\"\nclose\n" + stopped);
    ASSERT_TRUE(result.ok) << result;
    EXPECT_SCRIPT(r, "click CONVERT\ndialog \"GENECLASS Population Names\"\nescape\n" + stopped);
    EXPECT_TRUE(writerCalls().empty());
}

// Two populations given one name are one population for the writers: the
// run brings their rows together where the name is first met.
TEST_F(ConversionTest, GenepopPopulationsOfOneNameAreRegroupedByTheRun) {
    file("in.txt", "t\nL1\npop\na, 0101\npop\nb, 0202\npop\nc, 0303\n");
    auto result = convert("GENEPOP", "in.txt", R"(dialog "GENEPOP Population Names"
type txtPop(0) "Lake"
type txtPop(1) "River"
type txtPop(2) "Lake"
click Proceed
)");
    ASSERT_TRUE(result.ok) << result;
    expectTable({{"Population", "Individual", "L1", "L1"},
                 {"Lake", "a", "1", "1"},
                 {"Lake", "c", "3", "3"},
                 {"River", "b", "2", "2"}});
}

TEST_F(ConversionTest, GenepopWithMoreThan45PopulationsUsesGenericNames) {
    std::string text = "t\nL1\n";
    for (int p = 1; p <= 46; ++p) text += "pop\ni" + std::to_string(p) + ", 0101\n";
    file("in.txt", text);
    auto result = convert("GENEPOP", "in.txt",
                          "msgbox \"Population Names\" \"Because the file you are converting has more than 45 "
                          "populations, you will not be able to input population names. Instead the file will be "
                          "created using generic references beginning with 'Pop-1'.\" information OK -> OK\n");
    ASSERT_TRUE(result.ok) << result;
    const RawTable& t = r.session().table;
    ASSERT_EQ(t.lastRow(), 47);
    EXPECT_EQ(t.text(2, 1), "Pop-1");
    EXPECT_EQ(t.text(47, 1), "Pop-46");
    EXPECT_EQ(t.text(47, 2), "i46");
}

TEST_F(ConversionTest, GenepopWith45PopulationsShowsEveryRow) {
    std::string text = "t\nL1\n";
    for (int p = 1; p <= 45; ++p) text += "pop\ni, 0101\n";
    file("in.txt", text);
    auto result = convert("GENEPOP", "in.txt",
                          "dialog \"GENEPOP Population Names\"\nexpect txtPop(44) visible\nexpect lblPop(44) caption "
                          "\"Pop 45\"\nclick Proceed\n");
    ASSERT_TRUE(result.ok) << result;
    EXPECT_EQ(r.session().table.text(46, 1), "Pop-45");
}

struct GenepopBadCase {
    const char* name;
    const char* file;
    bool asksNames;  // the failure comes after the population names
};

class GenepopBad : public ConversionTest, public ::testing::WithParamInterface<GenepopBadCase> {};

// The conversion error, nothing written, and the forms still usable: the
// conversion form stays with its choices and a good file converts after it.
TEST_P(GenepopBad, EndsInTheConversionError) {
    file("bad.txt", GetParam().file);
    file("good.txt", "t\nL1\npop\na, 0102\n");
    auto result = convert("GENEPOP", "bad.txt", (GetParam().asksNames ? kProceed : "") + conversionError());
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
    EXPECT_SCRIPT(r, R"(
expect form Form15 visible
expect form Form16 unloaded
expect form Form6 loaded
expect form Form10 loaded
expect lstOutput highlighted "GENEPOP"
expect File1 text "bad.txt"
)");
    EXPECT_SCRIPT(r, "select File1 \"good.txt\"\nclick CONVERT\n" + kProceed + "expect form Form9 visible\n");
    EXPECT_EQ(writerCalls(), std::vector<int>{17});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GenepopBad,
    ::testing::Values(GenepopBadCase{"LettersInAGenotype", "t\nL1\npop\na, 0a01\n", true},
                      GenepopBadCase{"MoreGenotypesThanLoci", "t\nL1\npop\na, 0101 0202\n", true},
                      GenepopBadCase{"EmptyFile", "", false},
                      GenepopBadCase{"MarkerFirst", "pop\na, 0101\n", false},
                      // No marker: every field after the title is a locus
                      // name, and no individual is left to convert.
                      GenepopBadCase{"NoMarker", "t\nL1\nL2\n", false},
                      // Locus names separated only by blanks are one locus.
                      GenepopBadCase{"LocusNamesWithBlanks", "t\nL1 L2\npop\na, 0101 0202\n", true},
                      // A label without genotypes takes the marker after it
                      // as its genotypes: three labels for two rows.
                      GenepopBadCase{"LabelsOutOfStep", "t\nL1\npop\na\npop\nb, 0101\nc, 0101\n", true}),
    [](const auto& c) { return std::string(c.param.name); });

// Haploid genotypes (one allele of two or three digits per locus) would
// each be dropped as a token of the wrong length: the file is refused
// before the population names are asked for.
TEST_F(ConversionTest, GenepopHaploidFileIsRefused) {
    file("hap.txt", "t\nL1\nL2\npop\na, 01 02\nb, 105 000\n");
    auto result = convert("GENEPOP", "hap.txt",
                          "msgbox \"Conversion Error\" \"The file holds haploid genotypes (one allele per locus). "
                          "Only diploid data can be converted.\" critical OK -> OK\n");
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
    EXPECT_SCRIPT(r, "expect form Form15 visible\n");
}

// A file that names its individuals by their colony passes no name on
// twice (the programs that key individuals by name refuse repeats): each
// repeat is numbered, passing over a name the file already holds.
TEST_F(ConversionTest, GenepopRepeatedNamesAreNumbered) {
    file("in.txt", "t\nL1\npop\n1, 0102\n1, 0304\n1_2, 0101\npop\n2, 0101\n1, 0202\n");
    auto result = convert("GENEPOP", "in.txt", kProceed);
    ASSERT_TRUE(result.ok) << result;
    expectTable({{"Population", "Individual", "L1", "L1"},
                 {"Pop-1", "1", "1", "2"},
                 {"Pop-1", "1_3", "3", "4"},
                 {"Pop-1", "1_2", "1", "1"},
                 {"Pop-2", "2", "1", "1"},
                 {"Pop-2", "1_4", "2", "2"}});
}

// A genotype field whose every token is two or three digits is haploid,
// whichever token decides: two-digit tokens before a token of letters keep
// the individual diploid; one haploid individual among diploid ones refuses
// the file.
TEST_F(ConversionTest, GenepopHaploidTestLooksAtEveryToken) {
    file("mixed.txt", "t\nL1\nL2\npop\na, 0102 0304\nb, 12 34 5x\n");
    auto result = convert("GENEPOP", "mixed.txt", kProceed);
    ASSERT_TRUE(result.ok) << result;
    expectTable({kGenepopHead2, {"Pop-1", "a", "1", "2", "3", "4"}, {"Pop-1", "b", "", "", "", ""}});
}

// One haploid locus beside diploid ones (a mitochondrial marker among
// microsatellites) would convert as missing data: each locus is decided by
// its own first genotype, and the refusal names the haploid ones. A locus
// whose first genotypes are odd tokens is decided by a later individual.
struct HaploidLocusCase {
    const char* name;
    const char* file;
    const char* loci;
};

class GenepopHaploidLocus : public ConversionTest, public ::testing::WithParamInterface<HaploidLocusCase> {};

TEST_P(GenepopHaploidLocus, IsRefusedByName) {
    file("in.txt", GetParam().file);
    auto result = convert("GENEPOP", "in.txt",
                          std::string("msgbox \"Conversion Error\" \"The file holds haploid genotypes (one allele per "
                                      "locus). Only diploid data can be converted.\\r\\r") +
                              GetParam().loci + ".\" critical OK -> OK\n");
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GenepopHaploidLocus,
    ::testing::Values(HaploidLocusCase{"FirstLocus", "t\nmtDNA\nL2\npop\na, 01 0304\n", "Haploid locus: mtDNA"},
                      HaploidLocusCase{"TwoLoci", "t\nL1, mt1, L3, mt2\npop\na, 0101 002 0303 04\n",
                                       "Haploid loci: mt1, mt2"},
                      HaploidLocusCase{"AfterMissingTokens", "t\nL1\nL2\npop\na, 0102 -\nb, 0102 05\nc, 0102 0304\n",
                                       "Haploid locus: L2"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ConversionTest, GenepopOneHaploidIndividualRefusesTheFile) {
    file("late.txt", "t\nL1\nL2\npop\na, 0102 0304\nb, 0102 0304\nc, 10 20\n");
    auto result = convert("GENEPOP", "late.txt",
                     "msgbox \"Conversion Error\" \"The file holds haploid genotypes (one allele per locus). "
                     "Only diploid data can be converted.\" critical OK -> OK\n");
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
}

}  // namespace
}  // namespace moltra::test
