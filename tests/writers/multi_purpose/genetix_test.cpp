#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class GenetixTest : public MultiWriterTest {};

// The header, the allele lists and a section per population; IDENTIX writes
// the same format under its own name (specialized/identix_test.cpp).
TEST_F(GenetixTest, HeaderAllelesAndPopulationSections) {
    popsAndIds(kThreePops);
    output("three_pops");
    prepareRun();
    writeRanked(Genetix, "GENETIX", "Loc_B");
    expectGolden("-GENETIX.gtx", "multi_purpose", "three_pops-GENETIX.gtx");
}

// Identifiers of 8, 9, 10 and 12 characters all fill ten characters; blanks
// become "_" before the cut; a population name is cut to 15; a locus with no
// typed allele lists none; the header lists the alleles in the genotypes'
// code.
TEST_F(GenetixTest, NamesAreCutAndPadded) {
    table({{"Pop", "Id", "L1", "L1", "L2", "L2"},
           {"A population name 20", "ID-45678", "7", "95", "0", "0"},
           {"A population name 20", "ID-456789", "95", "95", "0", "0"},
           {"A population name 20", "ID-4567890", "7", "7", "0", "0"},
           {"A population name 20", "ID 456789012", "0", "7", "0", "0"}});
    layout(2, 2, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    prepareRun();
    write(Genetix);
    EXPECT_EQ(file("-GENETIX.gtx"), crlf({"2", "1", "Locus-1", "2 007 095", "Locus-2", "0", "A_population_na", "4",
                                          "ID-45678   007095 000000", "ID-456789  095095 000000",
                                          "ID-4567890 007007 000000", "ID_4567890 000000 000000"}));
}

// A genotype that lacks an allele is written "000000": the allele it holds
// is in no written genotype, so the header does not list it (a locus typed
// only by halves lists none). A locus with an allele above 999 is written
// by rank, its list as well, and the notice names it. Ten-character cuts
// that clash are numbered into names that are no other individual's cut.
TEST_F(GenetixTest, HeaderListsOnlyWrittenAllelesAndRanksWideLoci) {
    table({{"Pop", "Id", "L1", "L1", "L2", "L2", "L3", "L3"},
           {"P", "ABCDEFGHI01", "7", "0", "150", "152", "1012", "12"},
           {"P", "ABCDEFGHI02", "0", "23", "150", "0", "12", "0"},
           {"P", "ABCDEFGHI20", "0", "0", "154", "0", "14", "1014"}});
    layout(3, 2, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    prepareRun();
    EXPECT_WRITE(Genetix, "msgbox \"GENETIX Allele Codes\" \"GENETIX reads alleles of at most three digits. At these "
                          "loci an allele is larger than 999, so their alleles are written as their rank from the "
                          "smallest (1, 2, 3 ...):\\rLocus-3\" information OK -> OK\n");
    EXPECT_EQ(file("-GENETIX.gtx"),
              crlf({"3", "1", "Locus-1", "0", "Locus-2", "2 150 152", "Locus-3", "4 001 002 003 004", "P", "3",
                    "ABCDEFGHI0 000000 150152 003001", "ABCDEFGHI3 000000 000000 000000",
                    "ABCDEFGHI2 000000 000000 002004"}));
}

// However many loci are written by rank, the notice names the first ten
// and counts the others, so that its box stays on the screen.
TEST_F(GenetixTest, NoticeOfManyRankedLociNamesTheFirstTen) {
    Rows rows = {{"Pop", "Id"}, {"P", "a"}};
    for (int L = 1; L <= 12; ++L) {
        rows[0].insert(rows[0].end(), 2, "L" + std::to_string(L));
        rows[1].insert(rows[1].end(), {"1012", "12"});
    }
    table(rows);
    layout(12, 2, 3);
    options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}});
    prepareRun();
    EXPECT_WRITE(Genetix, rankNotice("GENETIX", "L1, L2, L3, L4, L5, L6, L7, L8, L9, L10, ... and 2 more"));
}

// Generated names count on across sections; without a population column one
// section "Pop1"; with the missing-data option off ("~") a 0 is an allele,
// which "000" would make missing, so its locus is written by rank.
TEST_F(GenetixTest, GeneratedNamesAndOneSectionWithoutPopulations) {
    Rows rows = {{"Pop", "L1", "L1"}};
    for (int i = 1; i <= 10; ++i) rows.push_back({"P", i == 3 ? "0" : "152", "150"});
    table(rows, "~");
    layout(1, 2, 2);
    prepareRun();
    EXPECT_WRITE(Genetix, missingRankNotice("GENETIX", "Locus-1"));
    std::vector<std::string> lines = {"1", "1", "Locus-1", "3 001 002 003", "Pop1", "10"};
    for (int i = 1; i <= 10; ++i)
        lines.push_back(std::string("Ind-") + std::to_string(i) + (i < 10 ? "     " : "    ") +
                        (i == 3 ? " 001002" : " 003002"));
    std::string expected;
    for (const auto& l : lines) expected += l + "\r\n";
    EXPECT_EQ(file("-GENETIX.gtx"), expected);
}

// Populations that share their first 15 characters and identifiers that
// share their first ten stay apart (GENETIX keys by them); "150.0" is the
// allele 150, in the header as in the genotypes.
TEST_F(GenetixTest, CutNamesStayDistinctAndDecimalsAreWhole) {
    table({{"Pop", "Id", "L1", "L1"},
           {"Nancy cat colony 1", "Individual-1", "150.0", "152"},
           {"Nancy cat colony 2", "Individual-2", "150", "7"},
           {"Nancy cat colony 2", "Individual-3", "152", "150"}});
    layout(1, 2, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    prepareRun();
    write(Genetix);
    EXPECT_EQ(file("-GENETIX.gtx"),
              crlf({"1", "2", "Locus-1", "3 007 150 152", "Nancy_cat_colon", "1", "Individual 150152",
                    "Nancy_cat_colo2", "2", "Individua2 150007", "Individua3 152150"}));
}

// Rebuilding the allele lists keeps the repeat sizes the user accepted in
// the run, so the writers after GENETIX still see them.
TEST_F(GenetixTest, AcceptedRepeatSizesOutliveTheRebuild) {
    table({{"Pop", "L1", "L1"}, {"A", "100", "104"}, {"A", "108", "100"}});
    layout(1, 2, 2);
    prepareRun();
    ASSERT_EQ(session().data.alleles.repeatSize[1], 4);
    session().data.alleles.acceptedRepeatSize = {0, 2};
    session().data.alleles.repeatSize[1] = 2;
    write(Genetix);
    EXPECT_EQ(session().data.alleles.repeatSize[1], 2);
}

}  // namespace
}  // namespace moltra::test
