// The GENEPOP writer and its three copies (GENECLASS2, BOTTLENECK,
// MICROCHECKER): the same layout with different locus-name lines, key rows
// and genotype codes.
#include <filesystem>
#include <string>

#include "dataset/populations.h"
#include "writers/writers.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

// Three populations; identifiers in column 2; two loci headed "Loc A" and
// "Loc B". The genotypes cover every case of the allele codes with the
// missing code "0": both missing, either missing, long and short alleles,
// text, and an empty cell that is not missing.
const Rows kThreePops = {
    {"Pop", "Id", "Loc A", "Loc A", "Loc B", "Loc B"},
    {"P1", "a1", "152", "148", "0", "0"},
    {"P1", "a2", "0", "95", "95", "0"},
    {"P1", "a3", "1234", "7", "152", "148"},
    {"P2", "b1", "95", "0", "7", "1234"},
    {"P3", "c1", "150", "152", "0", "95"},
    {"P3", "c2", "A", "12", "", "148"},
};

struct Copy {
    const char* name;
    Writer writer;
    const char* suffix;
    const char* keySuffix;
    const char* keyHeader;
};

const Copy kCopies[] = {
    {"GENEPOP", Genepop, "-GENEPOP.txt", "-GENEPOP-POPULATION NAMES.txt", "POPULATION ID\t\tGENEPOP ID"},
    {"GENECLASS2", Geneclass, "-GENECLASS.txt", "-GENECLASS-POPULATION NAMES.txt", "POPULATION ID\t\tGENECLASS ID"},
    {"BOTTLENECK", Bottleneck, "-BOTTLENECK.dat", "-BOTTLENECK-POPULATION NAMES.txt", "POPULATION ID\t\tBOTTLENECK ID"},
    {"MICROCHECKER", Microchecker, "-MICROCHECKER.txt", "-MICROCHECKER-POPULATION NAMES.txt",
     "POPULATION ID\t\tMICROCHECKER ID"},
};

class GenepopCopies : public WriterTest, public ::testing::WithParamInterface<Copy> {
protected:
    // kThreePops holds 1234 at both loci: each copy writes them by rank and
    // names them, in its own spelling of the locus names.
    void writeThreePops() {
        const std::string name = GetParam().name;
        const bool underscores = name == "GENEPOP" || name == "MICROCHECKER";
        writeRanked(GetParam().writer, name == "GENECLASS2" ? "GENECLASS" : name,
                    underscores ? "Loc_A, Loc_B" : "Loc A, Loc B");
    }
    // The copy's golden file of kThreePops.
    std::string golden() const {
        return readBytes(programGoldenFile(GetParam().name, std::string("three_pops") + GetParam().suffix)).value_or("");
    }
};

// Locus names, "Pop" blocks, labels, codes and key lines as each copy
// writes them: GENECLASS2 one name per line, BOTTLENECK names as headed,
// GENECLASS2 and BOTTLENECK keyed by a population's last row.
TEST_P(GenepopCopies, ThreePopulationsMatchTheGoldenFiles) {
    popsAndIds(kThreePops);
    writeThreePops();
    expectGolden(GetParam().suffix, headingOf(GetParam().name), std::string("three_pops") + GetParam().suffix);
    expectGolden(GetParam().keySuffix, headingOf(GetParam().name), std::string("three_pops") + GetParam().keySuffix);
}

TEST_P(GenepopCopies, WithoutPopulationColumnOneBlockAndNoKeyFile) {
    popsAndIds(kThreePops);
    untick(kPopCol);
    writeThreePops();
    // The rows of the golden file under the one "Pop" that opens them.
    std::string expected = golden();
    for (std::size_t at; (at = expected.find("\r\nPop\r\n", expected.find("\r\nPop\r\n") + 1)) != std::string::npos;)
        expected.erase(at, 5);
    EXPECT_EQ(file(GetParam().suffix), expected);
    EXPECT_FALSE(written(GetParam().keySuffix));
}

TEST_P(GenepopCopies, NoDataRowsLeavesTitleLociAndKeyHeader) {
    popsAndIds(kThreePops);
    option(kFirstDataRow, 8);
    write(GetParam().writer);
    // The golden file's lines before its first "Pop".
    const std::string expected = golden();
    EXPECT_EQ(file(GetParam().suffix), expected.substr(0, expected.find("\r\nPop\r\n") + 2));
    EXPECT_EQ(file(GetParam().keySuffix), crlf({GetParam().keyHeader}));
}

// A key file reads the identifier column even with option 4 off, when no
// check has held that column against the table: one beyond the table, below
// it or beyond any whole number gives key lines with empty identifiers, and
// the run goes on.
TEST_P(GenepopCopies, KeyIdentifierColumnOutsideTheTableGivesEmptyIdentifiers) {
    for (const char* column : {"7", "-3", "1e10"}) {
        SCOPED_TRACE(column);
        popsAndIds(kThreePops);
        untick(kIndCol);
        specForm().txtIndIDCol.setText(column);
        writeThreePops();
        EXPECT_EQ(file(GetParam().keySuffix), crlf({GetParam().keyHeader, "P1\t\t", "P2\t\t", "P3\t\t"}));
        EXPECT_NE(file(GetParam().suffix).find("Ind-6 , "), std::string::npos);
    }
}

// A box that holds no number at all is still a failure of the run.
TEST_P(GenepopCopies, KeyIdentifierBoxThatIsNoNumberFailsTheRun) {
    popsAndIds(kThreePops);
    untick(kIndCol);
    specForm().txtIndIDCol.setText("abc");
    EXPECT_THROW(write(GetParam().writer), RunFailure);
}

TEST_P(GenepopCopies, MissingOutputFolderFailsTheRun) {
    popsAndIds(kThreePops);
    expectMissingFolderFails(GetParam().writer);
}

INSTANTIATE_TEST_SUITE_P(Writers, GenepopCopies, ::testing::ValuesIn(kCopies),
                         [](const auto& param) { return std::string(param.param.name); });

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

// GENECLASS2 gives every locus a line of its own between the title and the
// first "Pop"; the others join the names on one line.
TEST_F(GenepopTest, GeneclassNamesEachLocusOnItsOwnLine) {
    table({{"L", "L", "L", "L", "L", "L"}, {"7", "95", "152", "148", "0", "0"}});
    layout(3, 2, 1);
    write(Geneclass);
    write(Bottleneck);
    EXPECT_EQ(file("-GENECLASS.txt"),
              crlf({"run", "Locus-1", "Locus-2", "Locus-3", "Pop", "Ind-1 ,  007095 152148 000000"}));
    EXPECT_EQ(file("-BOTTLENECK.dat"),
              crlf({"run", "Locus-1, Locus-2, Locus-3", "Pop", "Ind-1 ,  007095 152148 000000"}));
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
