// The LDNE and ONESAMP writers: one procedure in two variants, writing the
// populations and cohorts the user picks, one block per picked population
// in the order picked.
#include <algorithm>
#include <string>
#include <vector>

#include "writers/writers.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

// Grouped by population; cohorts with a blank cell and two spellings of
// 2000; identifiers in column 2.
const Rows kCohortPops = {
    {"Pop", "Id", "Cohort", "Loc A", "Loc A", "Loc B", "Loc B"},
    {"P1", "a1", "2000", "152", "148", "0", "0"},
    {"P1", "a2", "2001", "7", "120", "1234", "0"},
    {"P1", "a3", "", "150", "150", "148", "150"},
    {"P2", "b1", "2000.0", "148", "0", "95", "95"},
    {"P2", "b2", "2001", "150", "152", "150", "148"},
    {"P3", "c1", "2001", "152", "152", "0", "95"},
};

struct Variant {
    const char* name;
    Writer writer;
    const char* program;
    const char* suffix;
    const char* keySuffix;
    const char* cohortAccept;
};

const Variant kVariants[] = {
    {"LDNE", LDNe, "LDNE", "-LDNE.gen", "-LDNE-POPULATION NAMES.txt", "Select Cohorts"},
    {"ONESAMP", ONeSAMP, "ONESAMP", "-ONESAMP.txt", "-ONESAMP-POPULATION NAMES.txt", "Select Populations"},
};

class LdneOnesamp : public WriterTest, public ::testing::WithParamInterface<Variant> {
protected:
    void cohortPops() {
        table(kCohortPops);
        layout(2, 2, 4);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kCohortCol, 3}});
        specForm().txtIndIDCol.setText("2");
        session().data.alleles.acceptedRepeatSize = {0, 2, 4};
    }
    std::string program() const { return GetParam().program; }
    // Lines as the variant ends them: LDNE with CR LF, ONESAMP with LF.
    std::string lines(const std::vector<std::string>& texts) const {
        std::string out;
        for (const std::string& text : texts) out += text + (program() == "LDNE" ? "\r\n" : "\n");
        return out;
    }
    // The whole file of the cohortPops table for this variant: head lines,
    // then per block "Pop" and one line per genotype text given, LDNE
    // counting its labels from 1 in every block.
    std::string expected(const std::vector<std::vector<std::string>>& blocks) const {
        std::string out = lines({program() == "LDNE" ? "run" : "run  -m2,4", "Loc_A, Loc_B"});
        for (const auto& block : blocks) {
            out += lines({"Pop"});
            int label = 0;
            for (const std::string& genotypes : block)
                out += lines({(program() == "LDNE" ? "Ind-" + std::to_string(++label) + " ,  " : std::string("1, ")) +
                              genotypes});
        }
        return out;
    }
};

// Populations P3, P1, P2 picked in that order, cohorts "NULL" and 2000:
// P3 keeps its "Pop" with no individual (ONESAMP still keys it), P1 holds
// a1 and a3, P2 holds b1 through its cohort spelled 2000.0; LDNE labels
// restart in every block.
TEST_P(LdneOnesamp, PickedBlocksMatchTheGoldenFiles) {
    cohortPops();
    EXPECT_WRITE(GetParam().writer, R"(
dialog "Population Selection for )" + program() + R"("
  expect lblCohorts caption "Populations"
  expect lblMale caption "Use"
  expect lblFemale caption ""
  expect lstOffspring disabled
  expect cmdOffspringAdd disabled
  expect cmdSelCohort caption "Select Populations"
  expect lstCohorts items "P1|P2|P3"
  highlight lstCohorts "P1" "P3"
  click cmdParentAdd
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "P3|P1|P2"
  click cmdSelCohort
dialog "Cohort Identification for )" + program() + R"("
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Use"
  expect lblFemale caption ""
  expect lstOffspring disabled
  expect cmdOffspringAdd disabled
  expect cmdSelCohort caption ")" + GetParam().cohortAccept + R"("
  expect lstCohorts highlighted "NULL"
  highlight lstCohorts "2000"
  click cmdParentAdd
  expect lstParents items "NULL|2000"
  click cmdSelCohort
)" + rankNotice(program(), "Loc B"));
    expectGolden(GetParam().suffix, "effective_size", std::string("picked_p3_p1_p2") + GetParam().suffix);
    expectGolden(GetParam().keySuffix, "effective_size", std::string("picked_p3_p1_p2") + GetParam().keySuffix);
    EXPECT_EQ(session().table.text(4, 3), "NULL") << "the cohort chooser's list rewrites blank cohorts";
}

// Without population and cohort columns nothing is asked: one block with
// every row, and no key file.
TEST_P(LdneOnesamp, WithoutColumnsOneBlockOfEveryRow) {
    cohortPops();
    untick(kPopCol);
    untick(kCohortCol);
    writeRanked(GetParam().writer, program(), "Loc B");
    EXPECT_EQ(file(GetParam().suffix), expected({{"152148 000000", "007120 004000", "150150 002003", "148000 001001",
                                                  "150152 003002", "152152 000001"}}));
    EXPECT_FALSE(written(GetParam().keySuffix));
}

// The cohort pick alone filters the one block.
TEST_P(LdneOnesamp, CohortPickAloneFiltersTheOneBlock) {
    cohortPops();
    untick(kPopCol);
    EXPECT_WRITE(GetParam().writer, R"(
dialog "Cohort Identification for )" + program() + R"("
  highlight lstCohorts "NULL" "2001"
  click cmdParentAdd
  click cmdSelCohort
)" + rankNotice(program(), "Loc B"));
    EXPECT_EQ(file(GetParam().suffix), expected({{"007120 004000", "150152 003002", "152152 000001"}}));
    EXPECT_FALSE(written(GetParam().keySuffix));
}

// No population picked: a file of headings without one individual is no
// file for the program, so the chooser turns it down, and leaving it leaves
// nothing behind.
TEST_P(LdneOnesamp, NoPopulationPickedIsRefused) {
    cohortPops();
    untick(kCohortCol);
    EXPECT_WRITE(GetParam().writer, emptyUseLeft("Population Selection for " + program(), program()));
    EXPECT_TRUE(filesWritten().empty());
}

// A table without data rows offers no population: the chooser is not shown
// to be left empty, the writer says why it writes nothing.
TEST_P(LdneOnesamp, NoPopulationToOfferEndsTheTurn) {
    table({{"Pop", "Id", "L", "L"}});
    layout(1, 2, 3);
    options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}});
    session().data.alleles.acceptedRepeatSize = {0, 2};
    EXPECT_WRITE(GetParam().writer, "msgbox \"Data Error\" \"There is no population to move to \\\"Use\\\", so " +
                                        program() + " has no individuals to write; no file was written.\" information OK -> OK\n");
    EXPECT_TRUE(filesWritten().empty());
}

// Rows of a population scattered over the table all come under its one
// "Pop", in table order.
TEST_P(LdneOnesamp, ScatteredRowsOfAPopulationShareItsBlock) {
    table({{"Pop", "Id", "L", "L"}, {"A", "a1", "1", "1"}, {"B", "b1", "2", "2"}, {"A", "a2", "3", "3"}});
    layout(1, 2, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    session().data.alleles.acceptedRepeatSize = {0, 2};
    EXPECT_WRITE(GetParam().writer, R"(
dialog "Population Selection for )" + program() + R"("
  expect lstCohorts items "A|B|A"
  click cmdParentAdd
  click cmdSelCohort
)");
    const std::string text = file(GetParam().suffix);
    const std::string tail = text.substr(std::min(text.find("Pop"), text.size()));
    EXPECT_EQ(tail, program() == "LDNE" ? lines({"Pop", "a1 ,  001001", "a2 ,  003003"})
                                        : lines({"Pop", "1, 001001", "1, 003003"}));
}

// With option 4 off no check holds the identifier box against the table: a
// column beyond it gives key lines with empty identifiers.
TEST_P(LdneOnesamp, KeyIdentifierColumnOutsideTheTableGivesEmptyIdentifiers) {
    cohortPops();
    specForm().txtIndIDCol.setText("8");
    EXPECT_WRITE(GetParam().writer, R"(
dialog "Population Selection for )" + program() + R"("
  highlight lstCohorts "P1" "P3"
  click cmdParentAdd
  click cmdParentAdd
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for )" + program() + R"("
  highlight lstCohorts "2000"
  click cmdParentAdd
  click cmdSelCohort
)" + rankNotice(program(), "Loc B"));
    EXPECT_FALSE(failure());
    // The golden key file of the same picks, with every identifier left out.
    const std::string golden =
        readGolden(goldenFile("effective_size", std::string("picked_p3_p1_p2") + GetParam().keySuffix)).value_or("");
    std::string expected;
    for (std::size_t at = 0, end; at < golden.size(); at = end + 2) {
        end = golden.find("\r\n", at);
        const std::string line = golden.substr(at, end - at);
        expected += (at == 0 ? line : line.substr(0, line.find("\t\t") + 2)) + "\r\n";
    }
    EXPECT_EQ(file(GetParam().keySuffix), expected);
}

// Without a missing-data option the missing code is "~": a "0" or an empty
// allele cell is an ordinary allele; an empty one is padded to "000" like
// any other, while a typed 0, which "000" would make missing, puts its locus
// by rank.
TEST_P(LdneOnesamp, TildeMissingCodeLeavesZeroAndEmptyOrdinary) {
    table({{"L", "L", "L", "L", "L", "L"}, {"0", "12", "", "95", "~", "~"}}, "~");
    layout(3, 2, 1);
    session().data.alleles.acceptedRepeatSize = {0, 2, 4, 3};
    EXPECT_WRITE(GetParam().writer, missingRankNotice(program(), "Locus-1"));
    EXPECT_EQ(file(GetParam().suffix),
              program() == "LDNE"
                  ? lines({"run", "Locus-1, Locus-2, Locus-3", "Pop", "Ind-1 ,  001002 000095 000000"})
                  : lines({"run  -m2,4,3", "Locus-1, Locus-2, Locus-3", "Pop", "1, 001002 000095 000000"}));
}

// The genotype file is opened before any chooser: a missing output folder
// ends the run before the user is asked anything.
TEST_P(LdneOnesamp, MissingOutputFolderFailsTheRunBeforeAsking) {
    cohortPops();
    expectMissingFolderFails(GetParam().writer);
}

INSTANTIATE_TEST_SUITE_P(Writers, LdneOnesamp, ::testing::ValuesIn(kVariants),
                         [](const auto& param) { return std::string(param.param.name); });

class LdneTest : public WriterTest {};

// Every blank of a heading cell becomes "_", leading and trailing blanks
// included; the identifier is the label when option 4 is ticked.
TEST_F(LdneTest, HeadingBlanksBecomeUnderscoresAndIdentifiersLabel) {
    table({{" Loc A ", "", "Id"}, {"7", "1234", "x 1"}});
    layout(1, 2, 1);
    options({{kHeadingRow, 1}, {kIndCol, 3}});
    writeRanked(LDNe, "LDNE", " Loc A ");
    EXPECT_EQ(file("-LDNE.gen"), crlf({"run", "_Loc_A_", "Pop", "x 1 ,  001002"}));
}

class OnesampTest : public WriterTest {};

// ONeSAMP 2.0 skips the title line and counts the commas and line ends
// before "Pop" as loci, a CR and an LF each: the repeat sizes as lines of
// their own, or CR LF line ends, gave it more loci than the table has. The
// sizes ride in the title, in the form of its "-m" option.
TEST_F(OnesampTest, LocusNamesAndLfLineEndsGiveONeSampOneLocusEach) {
    table({{"7", "8", "1", "2"}});
    layout(2, 1, 1);
    session().data.alleles.acceptedRepeatSize = {0, 2, 4};
    write(ONeSAMP);
    EXPECT_EQ(file("-ONESAMP.txt"), "run  -m2,4\nLocus-1, Locus-2\nPop\n1, 007008 001002\n");
}

// ONeSAMP 2.0 stops on a motif length other than 2, 3, 4 and 6 in its "-m"
// list; the file keeps the sizes as the user left them, and a notice names
// the loci that have another, the first ten of many.
struct MotifCase {
    const char* name;
    std::vector<std::int32_t> sizes;  // loci 1..n
    const char* named;                // nothing: no notice
};

class OnesampMotifs : public WriterTest, public ::testing::WithParamInterface<MotifCase> {};

TEST_P(OnesampMotifs, OtherLengthsAreNamedBeforeTheFileIsWritten) {
    const std::vector<std::int32_t>& sizes = GetParam().sizes;
    const auto loci = static_cast<int>(sizes.size());
    table({std::vector<std::string>(2 * sizes.size(), "7")});
    layout(loci, 1, 1);
    session().data.alleles.acceptedRepeatSize = {0};
    session().data.alleles.acceptedRepeatSize.insert(session().data.alleles.acceptedRepeatSize.end(), sizes.begin(),
                                                     sizes.end());
    std::string script;
    if (GetParam().named)
        script = std::string("msgbox \"ONESAMP Motif Lengths\" \"ONESAMP takes motif lengths of 2, 3, 4 and 6 only "
                             "and stops on any other in the \\\"-m\\\" list of the file's title line. These loci "
                             "have another repeat size, so ONESAMP will not run on the file until they are left "
                             "out or given one of those lengths:\\r") +
                 GetParam().named + "\" information OK -> OK\n";
    EXPECT_WRITE(ONeSAMP, script);
    std::string title = "run  -m";
    for (std::size_t L = 0; L < sizes.size(); ++L) title += (L > 0 ? "," : "") + std::to_string(sizes[L]);
    EXPECT_TRUE(file("-ONESAMP.txt").starts_with(title + "\n")) << file("-ONESAMP.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, OnesampMotifs,
    ::testing::Values(MotifCase{"TakenLengths", {2, 3, 4, 6}, nullptr},
                      MotifCase{"Five", {2, 5}, "Locus-2"},
                      MotifCase{"TwelveOfOne", std::vector<std::int32_t>(12, 1),
                                "Locus-1, Locus-2, Locus-3, Locus-4, Locus-5, Locus-6, Locus-7, Locus-8, Locus-9, "
                                "Locus-10, ... and 2 more"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(OnesampTest, RepeatSizesMustBeKnown) {
    table({{"L", "L"}, {"7", "8"}});
    layout(1, 2, 1);
    prepareRun();
    session().data.alleles.repeatSize.clear();
    EXPECT_THROW(write(ONeSAMP), RunFailure);
}

}  // namespace
}  // namespace moltra::test
