// The PAPA and PASOS writers: candidate parents by sex, offspring, the
// parents left out for a missing allele, and allele size codes.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/raw_data_spec.h"
#include "dataset/alleles.h"
#include "writers/writers.h"
#include "writers/parentage/parentage_fixture.h"

namespace moltra::test {
namespace {

// Locus 1: alleles 100, 102, 125, 127, repeat size 2. Locus 2: 100, 104,
// 1000, repeat size 4 (written by rank: the size code of 1000 needs four
// digits). Locus 3: 150, 152, with missing alleles.
const Rows kPapaRows = {
    {"Pop", "Id", "Cohort", "Sex", "Loc 12 A", "", "L2", "", "L3", ""},
    {"P1", "m1", "1990", "M", "100", "102", "100", "104", "150", "152"},
    {"P1", "f1", "1990", "F", "125", "127", "1000", "100", "150", "0"},
    {"P1", "", "2000", "F", "102", "100", "104", "104", "152", "152"},
    {"P2", "o2", "2000", "M", "127", "127", "100", "100", "0", "0"},
    {"P2", "x1", "1990", "X", "100", "100", "100", "100", "150", "150"},
    {"P2", "f2", "1990", "F", "127", "125", "1000", "1000", "152", "150"},
    {"P3", "p3", "1990", "M", "100", "100", "100", "100", "150", "150"},
};

// P1 and P2 take part; M male, F female, X left; 1990 parents, 2000 offspring.
// Locus 2's size code of 1000 needs four digits: the locus goes by rank.
const std::string kPapaChoices = R"(
dialog "Population Selection for PAPA"
  click cmdParentAdd
  expect lstCohorts highlighted "P2"
  click cmdParentAdd
  click cmdSelCohort
dialog "Sex Identification for PAPA"
  expect lstCohorts items "M|F|X"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
dialog "Cohort Identification for PAPA"
  expect lstCohorts items "1990|2000"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)" + rankNotice("PAPA", "L2", "allele size code") + R"(
msgbox "Individuals Not Added" "1 individuals were not added to the PAPA parent file(s) because of missing loci values." information OK -> OK
expect form Form12 unloaded
)";

std::string forPasos(std::string text) {
    for (std::size_t at; (at = text.find("PAPA")) != std::string::npos;) text.replace(at, 4, "PASOS");
    return text;
}

class PapaTest : public ParentageTest {
protected:
    void SetUp() override { fill(kPapaRows); }
    void fill(const Rows& rows) {
        table(rows);
        layout(3, 2, 5);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}});
        dataset::alleleOrder(session());
    }
};

// Size codes, the label of an empty identifier (its table row), a parent
// with a missing allele diverted and counted, an offspring with one kept,
// a sex code picked in neither list and a population not picked left out.
TEST_F(PapaTest, FilesMatchTheGoldenFiles) {
    EXPECT_WRITE(Papa, kPapaChoices);
    for (const char* part : {"MALES", "FEMALES", "OFFSPRING", "LOCI NAMES", "PARENTS MISSING LOCI"})
        expectGolden(std::string("-PAPA-") + part + ".txt", "parentage", std::string("papa-") + part + ".txt");
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-PAPA-FEMALES.txt", "run-PAPA-LOCI NAMES.txt",
                                                        "run-PAPA-MALES.txt", "run-PAPA-OFFSPRING.txt",
                                                        "run-PAPA-PARENTS MISSING LOCI.txt"}));
}

// PASOS writes the same bytes under its own names, captions and message.
TEST_F(PapaTest, PasosWritesTheSameContentUnderItsOwnNames) {
    EXPECT_WRITE(Pasos, forPasos(kPapaChoices));
    for (const char* part : {"MALES", "FEMALES", "OFFSPRING", "LOCI NAMES", "PARENTS MISSING LOCI"})
        expectGolden(std::string("-PASOS-") + part + ".txt", "parentage", std::string("papa-") + part + ".txt");
}

// Without a cohort column: the population chooser, then the message, and
// no file at all.
TEST_F(PapaTest, WithoutCohortColumnNothingIsWritten) {
    untick(kCohortCol);
    EXPECT_WRITE(Papa, R"(
dialog "Population Selection for PAPA"
  click cmdParentAddAll
  click cmdSelCohort
msgbox "No Cohort Data" "A PAPA file cannot be created because there wasn't any cohort information defining parents from offspring." information OK -> OK
)");
    EXPECT_TRUE(filesWritten().empty());
}

// Without a sex column every parent goes to one parents file; without the
// individual column the labels are "Ind-" and the data-row number; without
// headings the loci are Locus-1..3; with no parent diverted the missing-loci
// file that a former run left is gone.
TEST_F(PapaTest, OneParentsFileIndLabelsAndNoMissingLociFile) {
    fill({kPapaRows[0], kPapaRows[1], kPapaRows[3], kPapaRows[6]});
    untick(kSexCol);
    untick(kIndCol);
    untick(kHeadingRow);
    untick(kPopCol);
    { std::ofstream old(path("-PAPA-PARENTS MISSING LOCI.txt")); old << "old"; }
    EXPECT_WRITE(Papa, R"(
dialog "Cohort Identification for PAPA"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)" + rankNotice("PAPA", "Locus-2", "allele size code"));
    EXPECT_EQ(file("-PAPA-PARENTS.txt"),
              crlf({"Ind-1\t100102\t001002\t100102", "Ind-3\t128124\t003003\t102100"}));
    EXPECT_EQ(file("-PAPA-OFFSPRING.txt"), crlf({"Ind-2\t102100\t002002\t102102"}));
    EXPECT_EQ(file("-PAPA-LOCI NAMES.txt"), crlf({"Locus-1\tLocus-2\tLocus-3"}));
    EXPECT_FALSE(written("-PAPA-PARENTS MISSING LOCI.txt"));
}

// A parent whose code stays in the source list goes nowhere and is not
// counted; no female code picked leaves the females file empty.
TEST_F(PapaTest, CodeLeftInSourceAndEmptyPicks) {
    fill({kPapaRows[0], {"P1", "b1", "1990", "B", "100", "100", "100", "100", "150", "150"},
          {"P1", "b2", "1990", "B", "100", "100", "100", "100", "150", "0"},
          {"P1", "b3", "1990", "B2", "100", "100", "100", "100", "150", "150"}});
    untick(kPopCol);
    EXPECT_WRITE(Papa, R"(
dialog "Sex Identification for PAPA"
  expect lstCohorts items "B|B2"
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for PAPA"
  click cmdParentAdd
  click cmdSelCohort
msgbox "Individuals Not Added" "1 individuals were not added to the PAPA parent file(s) because of missing loci values." information OK -> OK
)");
    EXPECT_EQ(file("-PAPA-MALES.txt"), crlf({"b1\t100100\t100100\t100100"}));
    EXPECT_EQ(file("-PAPA-FEMALES.txt"), "");
    EXPECT_EQ(file("-PAPA-OFFSPRING.txt"), "");
}

// Two size codes stand side by side in three digits each: a locus whose
// largest code needs four (1000 at repeat size 4 above 100) is written by
// rank, never as "1000100", and the notice names it.
TEST_F(PapaTest, ALocusWithAFourDigitSizeCodeIsWrittenByRank) {
    table({{"ID", "Cohort", "L1", "x"}, {"p1", "2000", "100", "104"}, {"p2", "2000", "1000", "100"},
           {"o1", "2001", "1000", "104"}});
    layout(1, 2, 3);
    untick(kPopCol);
    untick(kSexCol);
    options({{kHeadingRow, 1}, {kIndCol, 1}, {kCohortCol, 2}});
    dataset::alleleOrder(session());
    ASSERT_EQ(session().data.alleles.repeatSize[1], 4);
    EXPECT_WRITE(Papa, R"(
dialog "Cohort Identification for PAPA"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)" + rankNotice("PAPA", "L1", "allele size code"));
    EXPECT_EQ(file("-PAPA-PARENTS.txt"), crlf({"p1\t001002", "p2\t003001"}));
    EXPECT_EQ(file("-PAPA-OFFSPRING.txt"), crlf({"o1\t003002"}));
}

// A non-numeric allele in a row that is written stops the run with a
// message naming it; no file of the writer is left half written.
TEST_F(PapaTest, NonNumericAlleleStopsTheRun) {
    fill({kPapaRows[0], {"P1", "a1", "1990", "M", "100", "1x0", "100", "100", "150", "150"}});
    untick(kPopCol);
    untick(kSexCol);
    auto result = writeWith(Papa, R"(
dialog "Cohort Identification for PAPA"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_TRUE(result.ok) << result;
    ASSERT_TRUE(failure());
    EXPECT_EQ(failure()->kind(), RunFailure::Kind::NotANumber);
    EXPECT_NE(std::string(failure()->what()).find("\"1x0\" in row 2 at locus 1"), std::string::npos);
    EXPECT_FALSE(written("-PAPA-LOCI NAMES.txt"));
}

}  // namespace
}  // namespace moltra::test
