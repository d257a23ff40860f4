// The ARLEQUIN reader: microsatellite project files read into the converted
// table, files of another data type refused with their message, and
// malformed files ending in the conversion error.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/conversion/arlequin_con.h"
#include "app/conversion/conversion_fixture.h"
#include "app/conversion/converted_layout.h"
#include "app/spec_form.h"
#include "session/session.h"
#include "support/answering_host.h"

namespace moltra::test {
namespace {

const char* kProject =
    "[Profile]\r\n"
    "  Title=\"bears\"\r\n"
    "  NbSamples=2\r\n"
    "\tDataType=microsat # lower case is accepted\r\n"
    "  GenotypicData=1\r\n"
    "  LocusSeparator=WHITESPACE\r\n"
    "  MissingData='?'\r\n"
    "[Data]\r\n"
    "[[Samples]]\r\n"
    "  SampleName=\"North\"\r\n"
    "  SampleSize= 2\r\n"
    "  SampleData= {\r\n"
    "n1 1 105 ?\r\n"
    "     110 120\r\n"
    "# a comment between the lines\r\n"
    "n2 1\t107 130\r\n"
    "\r\n"
    "     109 ?\r\n"
    "}\r\n"
    "  SampleName=\"South\"\r\n"
    "  SampleSize= 1\r\n"
    "  SampleData= {\r\n"
    "s1 1 105 130\r\n"
    "   105 132\r\n"
    "}\r\n"
    "[[Structure]]\r\n";


TEST_F(ConversionTest, ArlequinMicrosatelliteProject) {
    file("bears.arp", kProject);
    std::string delimiter = "unset";
    writerAction() = [&delimiter](Session& s, int) { delimiter = s.form<SpecForm>().delimChar; };
    auto result = convert("ARLEQUIN", "bears.arp", "");
    ASSERT_TRUE(result.ok) << result;
    expectTable({kNumberedLoci2,
                 {"North", "n1", "105", "110", "0", "120"},
                 {"North", "n2", "107", "109", "130", "0"},
                 {"South", "s1", "105", "105", "130", "132"}});
    // The locus separator is the raw-data delimiter during the run.
    EXPECT_EQ(delimiter, " ");
    EXPECT_EQ(writerCalls(), std::vector<int>{17});
}

// The size is the number after "=", with or without blanks. A locus
// separator of its own separates tokens like blanks.
TEST_F(ConversionTest, ArlequinSizeAfterTheEqualsSignAndOwnSeparator) {
    file("in.arp",
         "NbSamples=2\nDataType=MICROSAT\nLocusSeparator=;\nMissingData='-9'\n[DATA]\n"
         "SampleName=\"Lake\"\nSampleSize=1\nSampleData= {\na 1 5;-9\n  6 ; 7\n}\n"
         "SampleName=\"Bay\"\nSampleSize=\t 12\nSampleData= {\nb 1 005 1\n 2 3\n}\n");
    auto result = convert("ARLEQUIN", "in.arp", "");
    ASSERT_TRUE(result.ok) << result;
    expectTable({kNumberedLoci2, {"Lake", "a", "5", "6", "0", "7"}, {"Bay", "b", "5", "2", "1", "3"}});
}

// A missing-data symbol that is a number stands for that number in any
// digits, as tables pad it.
TEST_F(ConversionTest, ArlequinNumberSymbolInOtherDigitsIsMissing) {
    file("in.arp",
         "NbSamples=1\nDataType=MICROSAT\nMissingData='-9'\n[DATA]\n"
         "SampleName=\"Lake\"\nSampleSize=1\nSampleData= {\na 1 -09 150\n  -9.0 152\n}\n");
    auto result = convert("ARLEQUIN", "in.arp", "");
    ASSERT_TRUE(result.ok) << result;
    expectTable({kNumberedLoci2, {"Lake", "a", "0", "0", "150", "152"}});
}

// Sizes that announce more individuals than the blocks hold add no empty
// rows: a file of a hundred bytes cannot make millions of individuals.
TEST_F(ConversionTest, ArlequinLargerSizesAddNoEmptyRows) {
    file("in.arp",
         "NbSamples=1\nDataType=MICROSAT\n[DATA]\nSampleName=\"Lake\"\nSampleSize= 9999999\n"
         "SampleData= {\na 1 5 6\n  7 8\n}\n");
    auto result = convert("ARLEQUIN", "in.arp", "");
    ASSERT_TRUE(result.ok) << result;
    expectTable({kNumberedLoci2, {"Lake", "a", "5", "7", "6", "8"}});
}

// Titles, comments and sample names are taken whole, commas and all; only
// the data lines are split at commas.
TEST_F(ConversionTest, ArlequinCommasOutsideTheDataLines) {
    file("in.arp",
         "[Profile]\nTitle=\"Kodiak, 2010\"\nNbSamples=1\nDataType=MICROSAT # bears, brown\n[DATA]\n"
         "SampleName=\"Kodiak, north\"\nSampleSize= 1\nSampleData= {\n# first, and only\na 1 5 6\n  7 8\n}\n");
    auto result = convert("ARLEQUIN", "in.arp", "");
    ASSERT_TRUE(result.ok) << result;
    expectTable({kNumberedLoci2, {"Kodiak, north", "a", "5", "7", "6", "8"}});
}

TEST_F(ConversionTest, ArlequinOtherDataTypeIsRefusedAndNothingWritten) {
    file("dna.arp", "[Profile]\nNbSamples=1\nDataType=DNA\n[Data]\nSampleName=\"x\"\n");
    auto result = convert("ARLEQUIN", "dna.arp",
                          "msgbox \"Wrong ARLEQUIN Data Type\" \"The specified ARLEQUIN file cannot be converted "
                          "because it does not contain the data type MICROSAT.\" none OK -> OK\n"
                          "expect form Form9 visible\nexpect form Form6 unloaded\nexpect form Form10 unloaded\n"
                          "exists \"$CONFIG/conpath.txt\"\n"
                          "click \"Convert Existing Format\"\nexpect lstOutput highlighted \"\"\n"
                          "expect lstOutput listindex -1\n");
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
}

// The reader tells its caller, whoever that is, that a project holds
// another data type: it loads no form, shows no box and leaves the table as
// it was; what the user sees is the conversion form's to decide.
TEST(ArlequinReader, OtherDataTypeIsReportedToTheCallerWithoutAnyForm) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("moltra-arlequin-" + std::to_string(::getpid()) + ".arp");
    for (const char* type : {"DNA", "STANDARD", "microsatellite"}) {
        SCOPED_TRACE(type);
        std::ofstream(file, std::ios::binary) << "[Profile]\nNbSamples=1\nDataType=" << type << "\n[Data]\n";
        AnsweringHost host;
        Session session(host);
        session.table.reset(2, 2);
        session.table.setText(2, 2, "kept");
        const auto formsBefore = session.loadedForms();
        try {
            conversion::ArlequinCon(session, file);
            ADD_FAILURE() << "the reader returned as if it had converted the file";
        } catch (const conversion::WrongDataType& e) {
            EXPECT_EQ(e.format(), "ARLEQUIN");
            EXPECT_EQ(e.dataType(), "MICROSAT");
        }
        EXPECT_EQ(session.loadedForms(), formsBefore);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(session.table.text(2, 2), "kept");
    }
    std::filesystem::remove(file);
}

struct ArlequinBadCase {
    const char* name;
    const char* file;
};

class ArlequinBad : public ConversionTest, public ::testing::WithParamInterface<ArlequinBadCase> {};

TEST_P(ArlequinBad, EndsInTheConversionError) {
    file("bad.arp", GetParam().file);
    auto result = convert("ARLEQUIN", "bad.arp", conversionError());
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
    EXPECT_SCRIPT(r, "expect form Form15 visible\nexpect lstOutput highlighted \"GENEPOP\"\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArlequinBad,
    ::testing::Values(
        ArlequinBadCase{"NoSampleCount", "NbSamples=x\n[DATA]\n"},
        ArlequinBadCase{"OneCharacterMissingSymbol", "NbSamples=1\nMissingData=?\n[DATA]\n"},
        ArlequinBadCase{"MoreNamesThanSamples", "NbSamples=1\n[DATA]\nSampleName=\"a\"\nSampleName=\"b\"\n"},
        ArlequinBadCase{"NoSizeDigit", "NbSamples=1\n[DATA]\nSampleName=\"a\"\nSampleSize= x\n"},
        ArlequinBadCase{"AlleleNotANumber",
                "NbSamples=1\nMissingData='?'\n[DATA]\nSampleName=\"a\"\nSampleSize= 1\nSampleData= {\ni 1 x\n 1\n}\n"},
        ArlequinBadCase{"MoreAllelesThanLoci",
                "NbSamples=1\n[DATA]\nSampleName=\"a\"\nSampleSize= 1\nSampleData= {\ni 1 5\n 1 2\n}\n"},
        ArlequinBadCase{"MoreIndividualsThanSizes",
                "NbSamples=1\n[DATA]\nSampleName=\"a\"\nSampleSize= 1\nSampleData= {\ni 1 5\n 1\nj 1 5\n 1\n}\n"},
        ArlequinBadCase{"BlockWithoutClosingBrace",
                "NbSamples=1\n[DATA]\nSampleName=\"a\"\nSampleSize= 2\nSampleData= {\ni 1 5\n 1\n"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace moltra::test
