#include "app/file_creation.h"
#include "support/program_boxes.h"
#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class TfpgaTest : public MultiWriterTest {
protected:
    // Three loci, two populations; every locus lists 100, 102, 104.
    void twoPops() {
        table({{"Pop", "L1", "L1", "L2", "L2", "L3", "L3"},
               {"A", "100", "102", "0", "104", "104", "104"},
               {"B", "100", "100", "102", "102", "104", "104"},
               {"B", "104", "100", "100", "104", "100", "102"}});
        layout(3, 2, 2);
    }
};

// Index codes, smaller first ("0103" for 104/100); one missing allele blanks
// the genotype; the end line has one "0000" per locus; then the summary.
TEST_F(TfpgaTest, IndexCodesEndLineAndSummary) {
    twoPops();
    options({{kHeadingRow, 1}, {kPopCol, 1}});
    output("two_pops");
    prepareRun();
    write(TFPGA);
    expectGolden("-TFPGA.dat", "multi_purpose", "two_pops-TFPGA.dat");
}

TEST_F(TfpgaTest, WithoutPopulationsOrHeadings) {
    twoPops();
    prepareRun();
    write(TFPGA);
    EXPECT_EQ(file("-TFPGA.dat"),
              crlf({"1, 0102,0000,0303", "1, 0101,0202,0303", "1, 0103,0103,0102", "0, 0000,0000,0000", "",
                    "Filename: run", "Number of Loci: 3", "Loci: Locus-1 Locus-2 Locus-3",
                    "Maximum Number of Alleles at a Locus: 3", "Populations: 1", "Population Order: Pop1"}));
}

// "152" beside the listed "0152" is the same allele, found by its value.
TEST_F(TfpgaTest, AlleleWrittenOtherwiseThanItsEntryIsFoundByValue) {
    table({{"0152", "150"}, {"152", "152"}});
    layout(1, 1, 1);
    prepareRun();
    ASSERT_EQ(session().data.alleles.allele(1, 2), "0152");
    write(TFPGA);
    const std::string text = file("-TFPGA.dat");
    EXPECT_EQ(text.substr(0, text.find("0, ")), crlf({"1, 0102", "1, 0202"}));
}

// Index codes by value whatever the spread of a locus's alleles (a few
// units apart, or thousands), and with two spellings of one value listed
// ("0152" and "152") the first entry's position. A fractional allele takes
// its whole-number value, halves to the even neighbour: 150.5 is 150's
// entry, 151.5 is 152's.
TEST_F(TfpgaTest, IndexCodesOverNarrowAndWideAlleleRanges) {
    struct Case {
        const char* name;
        Rows rows;
        const char* firstLine;
        const char* secondLine;
    };
    const Case cases[] = {
        {"narrow", {{"104", "100"}, {"102", "0102"}}, "1, 0103", "1, 0202"},
        {"wide", {{"5000", "100"}, {"102", "0102"}}, "1, 0103", "1, 0202"},
        {"negative and wide", {{"-3000", "100"}, {"2000", "100"}}, "1, 0102", "1, 0203"},
        {"both spellings listed", {{"0152", "152"}, {"150", "152"}}, "1, 0202", "1, 0102"},
        {"halves to even", {{"150", "152"}, {"151.5", "150.5"}}, "1, 0102", "1, 0102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table(c.rows);
        layout(1, 1, 1);
        prepareRun();
        write(TFPGA);
        const std::string text = file("-TFPGA.dat");
        EXPECT_EQ(text.substr(0, text.find("0, ")), crlf({c.firstLine, c.secondLine}));
    }
}

// An allele no entry stands for, or a locus with more alleles than two
// digits can number: the writer says why, writes nothing and returns.
TEST_F(TfpgaTest, RefusesWhatTwoDigitCodesCannotHold) {
    twoPops();
    option(kHeadingRow, 1);
    session().table.setText(3, 5, "abc");
    prepareRun();
    EXPECT_WRITE(TFPGA, "msgbox \"Data Error\" \"The allele \\\"abc\\\" in row 3 at locus 2 (L2) is not among the "
                        "alleles of its locus, so TFPGA cannot give it an allele number.\\r\\rNo TFPGA file was "
                        "written.\" information OK -> OK\n");
    EXPECT_FALSE(failure());
    EXPECT_FALSE(written("-TFPGA.dat"));

    Rows rows;
    for (int i = 0; i < 50; ++i) rows.push_back({std::to_string(100 + 4 * i), std::to_string(102 + 4 * i)});
    table(rows);
    layout(1, 1, 1);
    untick(kHeadingRow);
    prepareRun();
    EXPECT_WRITE(TFPGA, "msgbox \"Data Error\" \"TFPGA cannot number the alleles of locus 1 (Locus-1): it has 100 "
                        "alleles, and TFPGA's two-digit allele codes allow 99.\\r\\rNo TFPGA file was written.\" "
                        "information OK -> OK\n");
    EXPECT_FALSE(written("-TFPGA.dat"));
}

// The refusal ends only TFPGA: the run goes on with GDA, a later box.
TEST_F(TfpgaTest, RefusalLetsTheRunGoOn) {
    twoPops();
    session().table.setText(4, 2, "10A");
    outputForm().chkProgram[boxOf("TFPGA")].setValue(1);
    outputForm().chkProgram[boxOf("GDA")].setValue(1);
    EXPECT_WRITE([](Session& s) { fileCreation(s); },
                 "msgbox \"Data Error\" information OK -> OK\n");
    EXPECT_FALSE(failure());
    EXPECT_FALSE(written("-TFPGA.dat"));
    EXPECT_TRUE(written("-GDA.nex"));
}

}  // namespace
}  // namespace moltra::test
