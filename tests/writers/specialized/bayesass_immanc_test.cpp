#include "writers/writers.h"

#include "writers/common/temporal_fixture.h"

namespace moltra::test {
namespace {

struct Program {
    const char* name;
    Writer writer;
    const char* suffix;
    const char* missing;  // the program's code of a missing allele
};
// BA3 compares an allele's text with "0": any other text is one more allele,
// and a genotype missing whole a homozygote of it. IMMANC's format takes
// "0", "00" or "000".
const Program kPrograms[] = {
    {"BAYESASS", Bayesass, "-BAYESASS.txt", "0"},
    {"IMMANC", Immanc, "-IMMANC.txt", "000"},
};

class LocusLinesTest : public TemporalWriterTest, public ::testing::WithParamInterface<Program> {
protected:
    // IMMANC needs two populations: it tells the user and writes nothing.
    void expectImmancRefuses() {
        EXPECT_WRITE(Immanc, R"(msgbox "Only 1 Population" "There must be at least two populations in order to create an IMMANC input file." information OK -> OK)");
        EXPECT_TRUE(filesWritten().empty());
    }
};

// One line per locus and individual, the loci one after another; blanks in
// population values and locus names become "_", a missing allele the
// program's code.
TEST_P(LocusLinesTest, LinesGroupedByLocus) {
    threePops();
    write(GetParam().writer);
    expectGolden(GetParam().suffix, "specialized", std::string("three_pops") + GetParam().suffix);
}

// Without a population column every row is "Pop-1": BAYESASS writes its
// file, with identifiers' blanks as "_" and no heading names; IMMANC needs
// two populations and writes nothing.
TEST_P(LocusLinesTest, WithoutPopulations) {
    table({{"A 12", "152", "0"}, {"B 3", "150", "152"}});
    layout(1, 1, 2);
    option(kIndCol, 1);
    prepareRun();
    if (GetParam().writer == Immanc) return expectImmancRefuses();
    write(Bayesass);
    EXPECT_EQ(file("-BAYESASS.txt"), crlf({"A_12\tPop-1\tLocus-1\t152\t0", "B_3\tPop-1\tLocus-1\t150\t152"}));
}

// With one population IMMANC refuses too; BAYESASS labels the rows by
// number without an identifier column.
TEST_P(LocusLinesTest, OnePopulation) {
    table({{"P 1", "152", "0"}, {"P 1", "150", "152"}});
    layout(1, 1, 2);
    option(kPopCol, 1);
    prepareRun();
    if (GetParam().writer == Immanc) return expectImmancRefuses();
    write(Bayesass);
    EXPECT_EQ(file("-BAYESASS.txt"), crlf({"Ind-1\tP_1\tLocus-1\t152\t0", "Ind-2\tP_1\tLocus-1\t150\t152"}));
}

// Each allele missing by itself or both: the program's missing code in its
// place, whatever the table's own code.
TEST_P(LocusLinesTest, MissingAlleleInTheProgramsCode) {
    table({{"P1", "152", "-9"}, {"P2", "-9", "150"}, {"P2", "-9", "-9"}}, "-9");
    layout(1, 1, 2);
    option(kPopCol, 1);
    prepareRun();
    write(GetParam().writer);
    const std::string m = GetParam().missing;
    EXPECT_EQ(file(GetParam().suffix), crlf({"Ind-1\tP1\tLocus-1\t152\t" + m, "Ind-2\tP2\tLocus-1\t" + m + "\t150",
                                              "Ind-3\tP2\tLocus-1\t" + m + "\t" + m}));
}

INSTANTIATE_TEST_SUITE_P(Programs, LocusLinesTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace moltra::test
