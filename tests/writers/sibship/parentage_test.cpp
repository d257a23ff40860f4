// PARENTAGE: the entry checks, the control file, offspring and parents by
// cohort, candidate fathers and mothers by sex code, and the places of
// known parents.
#include <regex>
#include <string>
#include <vector>

#include "core/clock_seed.h"
#include "writers/sibship/sibship_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

using Strings = std::vector<std::string>;

// Parents born 1990, offspring 2000; o2 names its mother first; o3's sire
// is nobody's identifier; u1's sex code is chosen as neither; o4 is in the
// population left out.
const Rows kFamilies = {
    {"Pop", "Id", "Born", "Sex", "Sire", "Dam", "L1", "L1", "L2", "L2"},
    {"A", "m1", "1990", "M", "", "", "112", "114", "201", "203"},
    {"A", "f1", "1990", "F", "", "", "116", "0", "203", "203"},
    {"B", "m2", "1990", "M", "", "", "114", "114", "0", "0"},
    {"A", "o1", "2000", "", "m1", "f1", "112", "116", "201", "203"},
    {"B", "o2", "2000", "", "f1", "m2", "114", "0", "203", "203"},
    {"A", "o3", "2000", "", "x9", "", "0", "114", "201", "201"},
    {"A", "u1", "1990", "U", "", "", "118", "118", "205", "205"},
    {"C", "o4", "2000", "", "m1", "", "112", "112", "201", "201"},
};

const char* const kSplit = R"(
dialog "Cohort Identification for PARENTAGE"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Parents"
  expect lblFemale caption "Offspring"
  expect cmdSelCohort caption "Select Cohorts"
  expect lstOffspring enabled
  expect lstCohorts items "1990|2000"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)";

class ParentageTest : public SibshipTest {
protected:
    // The seed 4242.
    ParentageTest() { fixClockDraw(4241.5 / 100000); }
    ~ParentageTest() override { fixClockDraw(std::nullopt); }

    void families(ParentOffspring answer) {
        table(kFamilies);
        layout(2, 2, 7);
        options({{kHeadingRow, 1}, {kIndCol, 2}, {kCohortCol, 3}});
        session().run.parentOffspring = answer;
    }
    // A file of this writer under the base name "run".
    std::string pfile(const std::string& suffix) { return file("-PARENTAGE-" + suffix); }
    bool pwritten(const std::string& suffix) { return written("-PARENTAGE-" + suffix); }
    // The control file's lines for the keyed files given, under "run".
    static std::string control(const Strings& keyed) {
        std::string out;
        for (const std::string& k : keyed) out += k + "\r\n";
        return out + crlf({"burn-in: 1000", "muprior: uniform", "samples: 1000", "seed: 4242", "thinning: 100",
                           "freqmodel: 0"});
    }
};

// Answer 3 with populations chosen B, A, sex codes and both known parents:
// every file byte for byte, under the base name cut to 13 characters with
// its blanks made "_".
TEST_F(ParentageTest, ParentsAndOffspringMatchTheGoldenFiles) {
    families(ParentOffspring::Both);
    options({{kPopCol, 1}, {kSexCol, 4}, {kParent1Col, 5}, {kParent2Col, 6}});
    output("my parentage run");
    EXPECT_WRITE(Parentage, std::string(oneListChooser("Population selection for PARENTAGE", "Populations", "Select Populations") + R"(
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "B|A"
  click cmdSelCohort
dialog "Sex Identification for PARENTAGE"
  expect lblCohorts caption "Sex ID"
  expect lblMale caption "Male"
  expect lblFemale caption "Female"
  expect cmdSelCohort caption "Select IDs"
  expect lstCohorts items "M|F||U"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)") + kSplit);
    const std::string prefix = "my_parentage_-PARENTAGE-";
    Strings expected;
    for (const char* suffix : {"INPUT.txt", "OFFSPRING.txt", "OFFSPRING ID TABLE.txt", "BREEDERS.txt",
                               "FATHERSFILE.txt", "MOTHERSFILE.txt", "KNOWNFATHER.txt", "KNOWNMOTHER.txt"}) {
        expected.push_back(prefix + suffix);
        expectGoldenAt(std::filesystem::path(folder()) / (prefix + suffix), "sibship", prefix + suffix);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesWritten(), expected);
    expectRunsAsTheTableHasThem();
}

// The entry checks: answer 1, and answer 3 without a cohort column, refuse
// and create no file.
TEST_F(ParentageTest, EntryChecksRefuseWithoutFiles) {
    families(ParentOffspring::Parents);
    EXPECT_WRITE(Parentage, R"(
msgbox "Date Input Error" "You must have offspring data to create a PARENTAGE input file." information OK -> OK
)");
    families(ParentOffspring::Both);
    untick(kCohortCol);
    expectRefusal(Parentage, R"(msgbox "Input Error" "PARENTAGE input files cannot be created because you have not specified a column containing cohort identification to differentiate between parents and offspring." information OK -> OK)");
}

// Answer 2 without populations and cohorts: nothing asked, every row an
// offspring, and the sex and known-parent options ignored.
TEST_F(ParentageTest, OffspringOnlyTakesEveryRow) {
    families(ParentOffspring::Offspring);
    untick(kCohortCol);
    options({{kSexCol, 4}, {kParent1Col, 5}});
    write(Parentage);
    EXPECT_EQ(pfile("INPUT.txt"), control({"datafile: run-PARENTAGE-OFFSPRING.txt"}));
    EXPECT_EQ(pfile("OFFSPRING ID TABLE.txt"), crlf({"RAW ID\tPARENTAGE ID", "m1\t1", "f1\t2", "m2\t3", "o1\t4",
                                                     "o2\t5", "o3\t6", "u1\t7", "o4\t8"}));
    EXPECT_EQ(filesWritten(), (Strings{"run-PARENTAGE-INPUT.txt", "run-PARENTAGE-OFFSPRING ID TABLE.txt",
                                       "run-PARENTAGE-OFFSPRING.txt"}));
}

// Answer 2 with a cohort column: the offspring cohorts are chosen; the ID
// table reads the identifier box's column even with its option off.
TEST_F(ParentageTest, OffspringOnlyWithChosenCohorts) {
    families(ParentOffspring::Offspring);
    untick(kIndCol);
    EXPECT_WRITE(Parentage, oneListChooser("Offspring cohort selection for PARENTAGE", "Cohorts", "Select Cohorts") + R"(
  highlight lstCohorts "1990" "2000"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(pfile("OFFSPRING.txt"), crlf({"112\t116\t201\t203", "114\t-1\t203\t203", "-1\t114\t201\t201",
                                            "112\t112\t201\t201"}));
    EXPECT_EQ(pfile("OFFSPRING ID TABLE.txt"), crlf({"RAW ID\tPARENTAGE ID", "o1\t1", "o2\t2", "o3\t3", "o4\t4"}));
}

// Without the sex option: every parent in the parents file, keyed as
// "mothersfile: "; known parent 1 looked up among them, the first of two
// equal identifiers winning; known parent 2 unused.
TEST_F(ParentageTest, WithoutSexCodesOneParentsFile) {
    families(ParentOffspring::Both);
    session().table.setText(8, 2, "f1");  // u1 now shares f1's identifier
    options({{kParent1Col, 6}, {kParent2Col, 5}});
    EXPECT_WRITE(Parentage, kSplit);
    EXPECT_EQ(pfile("INPUT.txt"),
              control({"datafile: run-PARENTAGE-OFFSPRING.txt", "freqfile: run-PARENTAGE-BREEDERS.txt",
                       "mothersfile: run-PARENTAGE-PARENTSFILE.txt", "knownmothers: run-PARENTAGE-KNOWNPARENT.txt"}));
    EXPECT_EQ(pfile("PARENTSFILE.txt"), pfile("BREEDERS.txt"));
    EXPECT_EQ(pfile("KNOWNPARENT.txt"), crlf({"2", "3", "0", "0"}));
    EXPECT_FALSE(pwritten("KNOWNFATHER.txt"));
}

// No female code chosen: no mothers file and no "mothersfile: " line, but
// the known-mother file still has one "0" per offspring.
TEST_F(ParentageTest, NoFemaleCodeChosen) {
    families(ParentOffspring::Both);
    options({{kSexCol, 4}, {kParent1Col, 5}});
    EXPECT_WRITE(Parentage, std::string(R"(
dialog "Sex Identification for PARENTAGE"
  click cmdParentAdd
  click cmdSelCohort
)") + kSplit);
    EXPECT_EQ(pfile("INPUT.txt"),
              control({"datafile: run-PARENTAGE-OFFSPRING.txt", "freqfile: run-PARENTAGE-BREEDERS.txt",
                       "fathersfile: run-PARENTAGE-FATHERSFILE.txt", "knownfathers: run-PARENTAGE-KNOWNFATHER.txt",
                       "knownmothers: run-PARENTAGE-KNOWNMOTHER.txt"}));
    EXPECT_FALSE(pwritten("MOTHERSFILE.txt"));
    // o2's known parent 1 (f1) is no father; o4's m1 is father 1.
    EXPECT_EQ(pfile("KNOWNFATHER.txt"), crlf({"1", "0", "0", "1"}));
    EXPECT_EQ(pfile("KNOWNMOTHER.txt"), crlf({"0", "0", "0", "0"}));
}

// Both known parents found among the fathers: each file still has exactly
// one line per offspring, the father file the first one found. A father
// with an empty identifier does not hide the fathers after him.
TEST_F(ParentageTest, KnownParentsOfOneSexAndEmptyIdentifiers) {
    families(ParentOffspring::Both);
    session().table.setText(2, 2, "");       // m1 has no identifier
    session().table.setText(5, 6, "m2");     // o1: sire m1 (now unnamed), dam m2
    session().table.setText(6, 6, "m2");     // o2: f1 and m2
    session().table.setText(7, 5, "m2");     // o3: m2 and nobody
    session().table.setText(7, 6, "m2");
    options({{kSexCol, 4}, {kParent1Col, 5}, {kParent2Col, 6}});
    EXPECT_WRITE(Parentage, std::string(R"(
dialog "Sex Identification for PARENTAGE"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)") + kSplit);
    EXPECT_EQ(pfile("KNOWNFATHER.txt"), crlf({"2", "2", "2", "0"}));
    EXPECT_EQ(pfile("KNOWNMOTHER.txt"), crlf({"0", "1", "0", "0"}));
}

// Nothing chosen as offspring: empty offspring and known-parent files, the
// ID table's heading, and a complete control file.
TEST_F(ParentageTest, NoOffspringCohortChosen) {
    families(ParentOffspring::Both);
    option(kParent1Col, 5);
    EXPECT_WRITE(Parentage, R"(
dialog "Cohort Identification for PARENTAGE"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(pfile("OFFSPRING.txt"), "");
    EXPECT_EQ(pfile("KNOWNPARENT.txt"), "");
    EXPECT_EQ(pfile("OFFSPRING ID TABLE.txt"), crlf({"RAW ID\tPARENTAGE ID"}));
    EXPECT_TRUE(pfile("INPUT.txt").ends_with(crlf({"freqmodel: 0"})));
}

// Base names: 13 characters or fewer kept, 14 or more cut to 13; every
// blank made "_".
TEST_F(ParentageTest, ShortenedBaseName) {
    families(ParentOffspring::Offspring);
    untick(kCohortCol);
    for (const auto& [base, shortened] : std::vector<std::pair<std::string, std::string>>{
             {"abcdefghijklm", "abcdefghijklm"}, {"abcdefghijklmn", "abcdefghijklm"}, {" a b ", "_a_b_"}}) {
        output(base);
        write(Parentage);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder()) / (shortened + "-PARENTAGE-INPUT.txt")))
            << base;
    }
}

// The seed from the clock: a whole number from 1 to 100000.
TEST_F(ParentageTest, SeedFromTheClock) {
    fixClockDraw(std::nullopt);
    families(ParentOffspring::Offspring);
    untick(kCohortCol);
    write(Parentage);
    std::smatch m;
    const std::string text = pfile("INPUT.txt");
    ASSERT_TRUE(std::regex_search(text, m, std::regex("\r\nseed: ([0-9]+)\r\nthinning: 100\r\n")));
    const long seed = std::stol(m[1]);
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 100000);
}

TEST_F(ParentageTest, MissingFolderStopsTheRun) {
    families(ParentOffspring::Offspring);
    untick(kCohortCol);
    expectMissingFolderFails(Parentage);
}

}  // namespace
}  // namespace moltra::test
