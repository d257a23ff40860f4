// The GENEPOP writer; the rules it shares with its three copies are in
// common/genepop_copies_test.cpp.
#include <filesystem>
#include <string>

#include "dataset/populations.h"
#include "writers/common/genepop_copies.h"
#include "writers/writers.h"
#include "writers/writer_fixture.h"

namespace moltra::test {

INSTANTIATE_TEST_SUITE_P(Genepop, GenepopCopies,
                         ::testing::Values(GenepopCopy{"GENEPOP", Genepop, "-GENEPOP.txt", "-GENEPOP-POPULATION NAMES.txt",
                                                "POPULATION ID\t\tGENEPOP ID"}),
                         copyName);

namespace {

class GenepopTest : public WriterTest {};

// Without headings and identifiers: generated locus names, and labels that
// count from the first data row whatever row that is.
TEST_F(GenepopTest, GeneratedNamesAndLabelsCountFromTheFirstDataRow) {
    table({{"title"}, {"L1", "L1", "L2", "L2"}, {"152", "148", "0", "0"}, {"95", "0", "7", "1234"}});
    layout(2, 3, 1);
    writeRanked(Genepop, "GENEPOP", "Locus-2");
    EXPECT_EQ(file("-GENEPOP.txt"), crlf({"run", "Locus-1, Locus-2", "Pop", "Ind-1 ,  152148 000000",
                                          "Ind-2 ,  095000 001002"}));
    writeRanked(Geneclass, "GENECLASS", "Locus-2");
    EXPECT_EQ(file("-GENECLASS.txt"), crlf({"run", "Locus-1", "Locus-2", "Pop", "Ind-1 ,  152148 000000",
                                            "Ind-2 ,  095000 001002"}));
}

// Every locus ranked, each with alleles of its own (1000 + L and 1001 + L at
// locus L): more allele texts times loci than the writer keeps codes for by
// locus (some million), so the cells of the later loci are looked up one by
// one, and they read as ranks alike.
TEST_F(GenepopTest, ManyRankedLociWithAllelesOfTheirOwn) {
    constexpr int kLoci = 1200;
    Rows rows(3);
    std::string names, first = "Ind-1 , ", second = "Ind-2 , ", ranked;
    for (int L = 1; L <= kLoci; ++L) {
        const std::string low = std::to_string(1000 + L), high = std::to_string(1001 + L);
        rows[0].insert(rows[0].end(), {"L", "L"});
        rows[1].insert(rows[1].end(), {low, high});
        rows[2].insert(rows[2].end(), {high, low});
        const std::string name = "Locus-" + std::to_string(L);
        names += (L > 1 ? ", " : "") + name;
        if (L <= 10) ranked += name + ", ";
        first += " 001002";
        second += " 002001";
    }
    table(rows);
    layout(kLoci, 2, 1);
    writeRanked(Genepop, "GENEPOP", ranked + "... and 1,190 more");
    EXPECT_EQ(file("-GENEPOP.txt"), crlf({"run", names, "Pop", first, second}));
}

TEST_F(GenepopTest, IdentifiersAreWrittenUnchanged) {
    table({{"Id", "L", "L"}, {"Smith, J. 2", "7", "95"}});
    layout(1, 2, 2);
    option(kIndCol, 1);
    write(Genepop);
    EXPECT_EQ(file("-GENEPOP.txt"), crlf({"run", "Locus-1", "Pop", "Smith, J. 2 ,  007095"}));
}

// With option 4 off the labels are generated, but the key lines still take
// the identifiers from the column in the box.
TEST_F(GenepopTest, KeyLinesReadTheIdentifierBoxWithOption4Off) {
    table({{"Pop", "Id", "L", "L"}, {"A", "x1", "1", "2"}, {"B", "y1", "3", "4"}});
    layout(1, 2, 3);
    option(kPopCol, 1);
    specForm().txtIndIDCol.setText("2");
    write(Genepop);
    EXPECT_EQ(file("-GENEPOP.txt"), crlf({"run", "Locus-1", "Pop", "Ind-1 ,  001002", "Pop", "Ind-2 ,  003004"}));
    EXPECT_EQ(file("-GENEPOP-POPULATION NAMES.txt"),
              crlf({"POPULATION ID\t\tGENEPOP ID", "A\t\tx1", "B\t\ty1"}));
}

// Rows of a population that come back after another population's rows
// belong to its first run: no "Pop" and no key line of their own.
TEST_F(GenepopTest, ARecurringPopulationStaysInTheBlockBeforeIt) {
    table({{"Pop", "Id", "L", "L"}, {"A", "a1", "1", "1"}, {"B", "b1", "2", "2"}, {"A", "a2", "3", "3"}});
    layout(1, 2, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    write(Genepop);
    EXPECT_EQ(file("-GENEPOP.txt"),
              crlf({"run", "Locus-1", "Pop", "a1 ,  001001", "Pop", "b1 ,  002002", "a2 ,  003003"}));
    EXPECT_EQ(file("-GENEPOP-POPULATION NAMES.txt"),
              crlf({"POPULATION ID\t\tGENEPOP ID", "A\t\ta1", "B\t\tb1"}));
}

// An empty missing code makes every empty allele cell missing; other
// writers' missing codes leave "0" an ordinary allele. MICROCHECKER gives
// every allele three digits at least, so that a reader can split the pair.
TEST_F(GenepopTest, EmptyMissingCodeMakesEmptyCellsMissing) {
    // The "0" beside the empty cell is a typed allele, which "000" would
    // make missing: its locus is written by rank.
    table({{"L", "L", "L", "L"}, {"", "95", "0", ""}}, "");
    layout(2, 2, 1);
    EXPECT_WRITE(Genepop, missingRankNotice("GENEPOP", "Locus-2"));
    EXPECT_WRITE(Microchecker, missingRankNotice("MICROCHECKER", "Locus-2"));
    EXPECT_EQ(file("-GENEPOP.txt"), crlf({"run", "Locus-1, Locus-2", "Pop", "Ind-1 ,  000095 001000"}));
    EXPECT_EQ(file("-MICROCHECKER.txt"), crlf({"run", "Locus-1, Locus-2", "Pop", "Ind-1 ,  000095 001000"}));
}

// A locus column beyond the table ends the run; nothing is made up.
TEST_F(GenepopTest, LocusBeyondTheTableFailsTheRun) {
    table({{"L", "L"}, {"1", "2"}});
    layout(2, 2, 1);
    EXPECT_THROW(write(Genepop), RunFailure);
}

// The writer rebuilds the population runs itself: runs left by an earlier
// writer do not leak into its blocks.
TEST_F(GenepopTest, StaleRunsAreRebuilt) {
    table({{"Pop", "L", "L"}, {"A", "1", "1"}, {"B", "2", "2"}});
    layout(1, 2, 2);
    option(kPopCol, 1);
    session().data.runs.popIDs = {"B", ""};
    session().data.runs.popNum = 0;
    write(Genepop);
    EXPECT_EQ(file("-GENEPOP.txt"), crlf({"run", "Locus-1", "Pop", "Ind-1 ,  001001", "Pop", "Ind-2 ,  002002"}));
}

}  // namespace
}  // namespace moltra::test
