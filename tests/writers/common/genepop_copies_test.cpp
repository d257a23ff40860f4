// The rules GENEPOP and its three copies share, run for each copy by the
// instantiation in its own test file.
#include <string>

#include "writers/common/genepop_copies.h"

namespace moltra::test {

// Locus names, "Pop" blocks, labels, codes and key lines as each copy
// writes them: GENECLASS2 one name per line, BOTTLENECK names as headed,
// GENECLASS2 and BOTTLENECK keyed by a population's last row.
TEST_P(GenepopCopies, ThreePopulationsMatchTheGoldenFiles) {
    popsAndIds(kCopyPops);
    writeThreePops();
    expectGolden(GetParam().suffix, headingOf(GetParam().name), std::string("three_pops") + GetParam().suffix);
    expectGolden(GetParam().keySuffix, headingOf(GetParam().name), std::string("three_pops") + GetParam().keySuffix);
}

TEST_P(GenepopCopies, WithoutPopulationColumnOneBlockAndNoKeyFile) {
    popsAndIds(kCopyPops);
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
    popsAndIds(kCopyPops);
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
        popsAndIds(kCopyPops);
        untick(kIndCol);
        specForm().txtIndIDCol.setText(column);
        writeThreePops();
        EXPECT_EQ(file(GetParam().keySuffix), crlf({GetParam().keyHeader, "P1\t\t", "P2\t\t", "P3\t\t"}));
        EXPECT_NE(file(GetParam().suffix).find("Ind-6 , "), std::string::npos);
    }
}

// A box that holds no number at all is still a failure of the run.
TEST_P(GenepopCopies, KeyIdentifierBoxThatIsNoNumberFailsTheRun) {
    popsAndIds(kCopyPops);
    untick(kIndCol);
    specForm().txtIndIDCol.setText("abc");
    EXPECT_THROW(write(GetParam().writer), RunFailure);
}

TEST_P(GenepopCopies, MissingOutputFolderFailsTheRun) {
    popsAndIds(kCopyPops);
    expectMissingFolderFails(GetParam().writer);
}

}  // namespace moltra::test
