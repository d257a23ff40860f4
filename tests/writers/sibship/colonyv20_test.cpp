// The COLONY v2.0 writer: settings, markers and offspring; candidate parents
// and known relations; the seven companion files.
#include <fstream>
#include <string>
#include <vector>

#include "writers/sibship/colony_fixture.h"
#include "dataset/populations.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

// Candidate parents born 1990, offspring born 2010. Known parent 1 is the
// mother, known parent 2 the father. Sex code "U" is left in "Both".
const Rows kBroods = {
    {"Pop", "Id", "Cohort", "Sex", "KP1", "KP2", "Loc 1", "Loc 1", "Loc 2", "Loc 2"},
    {"A", "m1", "1990", "F", "", "", "152", "148", "95", "95"},
    {"A", "f1", "1990", "M", "", "", "150", "152", "95", "97"},
    {"A", "f2", "1990", "U", "", "", "148", "148", "0", "97"},
    {"A", "o1", "2010", "F", "m1", "f1", "152", "150", "95", "97"},
    {"B", "o2", "2010", "M", "m1", "x9", "148", "152", "97", "97"},
    {"B", "o3", "2010", "M", "", "x9", "152", "152", "95", "95"},
    {"B", "o4", "2010", "F", "y7", "", "0", "0", "95", "97"},
    {"C", "c1", "2010", "M", "m1", "f1", "150", "150", "95", "95"},
    {"B", "p9", "1990", "M", "", "", "148", "150", "97", "97"},
};

constexpr const char* kMain = "-COLONY_V2 NON-WINDOWS PLATFORM.txt";

class Colonyv2Test : public ColonyWriterTest {
protected:
    // The broods with every option the writer reads, parents and offspring.
    void broods() {
        families(kBroods);
        options({{kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}, {kParent1Col, 5}, {kParent2Col, 6}});
        session().run.parentOffspring = ParentOffspring::Both;
    }
    // Rows of identifier, cohort and both known parents, one locus from
    // column 5, no heading row, the identifiers read only when asked; the
    // run is parents only, and the first cohort holds the parents, the
    // next the offspring.
    void firstCohortParents(const Rows& rows, bool identifiers) {
        table(rows);
        layout(1, 2, 5);
        if (identifiers) option(kIndCol, 1);
        options({{kCohortCol, 2}, {kParent1Col, 3}, {kParent2Col, 4}});
        session().run.parentOffspring = ParentOffspring::Parents;
        prepareRun();
        EXPECT_WRITE(Colonyv2, R"(
dialog "Cohort identification for COLONY V2"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)");
    }
    // The main file's lines from the line after the probability line.
    std::string relations() {
        const std::string text = file(kMain);
        const std::string mark = "candidate parent data\r\n\r\n";
        return text.substr(text.find(mark) + mark.size());
    }
    static std::string zeroBlock() {
        return crlf({"0 0  ! Number of candidate males and females",
                     "0 0  ! Number of known paternities, exclusion threshold",
                     "0 0  ! Number of known maternities, exclusion threshold",
                     "0  ! Number of known paternal sibships",
                     "0  ! Number of known maternal sibships",
                     "0  ! Number of offspring with known excluded paternity",
                     "0  ! Number of offspring with known excluded maternity",
                     "0  ! Number of offspring with known excluded paternal sibships",
                     "0  ! Number of offspring with known excluded maternal sibships"});
    }
    // The sex-code chooser moving M to "Male" and F to "Female", U left in "Both".
    static std::string sexCodes() {
        return R"(
dialog "Sex Identification for COLONY V2"
  expect lblCohorts caption "Both"
  expect lblMale caption "Male"
  expect lblFemale caption "Female"
  expect cmdSelCohort caption "Select IDs"
  expect lstCohorts items "F|M|U"
  highlight lstCohorts "F" "M"
  click cmdParentAdd
  expect lstCohorts highlighted "F"
  click cmdOffspringAdd
  expect lstParents items "M"
  expect lstOffspring items "F"
  click cmdSelCohort
)";
    }
    // The cohort split: 1990 parents, 2010 offspring.
    static std::string split() {
        return R"(
dialog "Cohort identification for COLONY V2"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Parents"
  expect lblFemale caption "Offspring"
  expect cmdSelCohort caption "Select Cohorts"
  expect lstOffspring enabled
  expect lstCohorts items "1990|2010"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)";
    }
};

// Populations B then A, the sex codes and the cohort split: offspring in
// table order (C's left out); f2, whose code stayed in "Both", is a father
// and a mother; o1's father f1 and o1's and o2's mother m1 are candidates,
// x9 and y7 are not and form sibships.
TEST_F(Colonyv2Test, BroodsWithCandidatesAndKnownRelations) {
    broods();
    prepareRun();
    EXPECT_WRITE(Colonyv2, R"(
dialog "Population selection for COLONY V2"
  expect lblCohorts caption "Populations"
  expect lblMale caption "Use"
  expect lblFemale caption ""
  expect lstOffspring disabled
  expect cmdOffspringRemAll disabled
  expect cmdSelCohort caption "Select Populations"
  expect lstCohorts items "A|B|C"
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "B|A"
  click cmdSelCohort
)" + sexCodes() + split());
    expectGolden(kMain, "sibship", std::string("broods") + kMain);
    for (const char* suffix : {"-COLONY_V2 INFO.txt", "-COLONY_V2 PATERNAL SIBSHIPS.txt",
                               "-COLONY_V2 MATERNAL SIBSHIPS.txt"})
        expectGolden(suffix, "sibship", std::string("broods") + suffix);
    EXPECT_EQ(file("-COLONY_V2 MARKERS.txt"), crlf({"Loc_1 Loc_2", "0 0", "0.0 0.0", "0.005 0.005"}));
    EXPECT_EQ(file("-COLONY_V2 OFFSPRING.txt"),
              crlf({"o1 152 150 95 97", "o2 148 152 97 97", "o3 152 152 95 95", "o4 0 0 95 97"}));
    EXPECT_EQ(file("-COLONY_V2 FATHERS.txt"), crlf({"f1 150 152 95 97", "f2 148 148 0 0", "p9 148 150 97 97"}));
    EXPECT_EQ(file("-COLONY_V2 MOTHERS.txt"), crlf({"m1 152 148 95 95", "f2 148 148 0 0"}));

    // What later writers of the run see: the
    // population runs as the table's, not the one run the pooled
    // frequencies were counted over.
    expectRunsAsTheTableHasThem();
    const PopulationRuns left = session().data.runs;
    dataset::popCount(session());
    EXPECT_EQ(left.popIDs, session().data.runs.popIDs);
    EXPECT_EQ(left.popEnd, session().data.runs.popEnd);
}

// Without populations and cohorts nothing but the sex codes is asked: every
// data row is an offspring labelled O-1, O-2 ... in table order, and with no
// "Parents" list the main file ends with the zero block; only the marker and
// offspring files are written beside it.
TEST_F(Colonyv2Test, WithoutCohortsEveryRowIsAnOffspringAndNoCandidate) {
    broods();
    untick(kPopCol);
    untick(kIndCol);
    untick(kCohortCol);
    untick(kHeadingRow);
    prepareRun();
    EXPECT_WRITE(Colonyv2, sexCodes());
    const std::string text = file(kMain);
    EXPECT_NE(text.find(crlf({"9  ! Number of offspring"})), std::string::npos);
    EXPECT_EQ(file("-COLONY_V2 MARKERS.txt"), crlf({"Locus-1 Locus-2", "0 0", "0.0 0.0", "0.005 0.005"}));
    EXPECT_EQ(file("-COLONY_V2 OFFSPRING.txt"),
              crlf({"O-1 152 148 95 95", "O-2 150 152 95 97", "O-3 148 148 0 0", "O-4 152 150 95 97",
                    "O-5 148 152 97 97", "O-6 152 152 95 95", "O-7 0 0 95 97", "O-8 150 150 95 95",
                    "O-9 148 150 97 97"}));
    EXPECT_EQ(relations(), zeroBlock());
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-COLONY_V2 MARKERS.txt",
                                                         "run-COLONY_V2 NON-WINDOWS PLATFORM.txt",
                                                         "run-COLONY_V2 OFFSPRING.txt"}));
}

// Offspring data only: no sex-code chooser although the sex column is
// ticked, and the zero block after the split.
TEST_F(Colonyv2Test, OffspringOnlyAsksNoSexCodesAndWritesTheZeroBlock) {
    broods();
    untick(kPopCol);
    session().run.parentOffspring = ParentOffspring::Offspring;
    prepareRun();
    EXPECT_WRITE(Colonyv2, split());
    EXPECT_NE(file(kMain).find(crlf({"5  ! Number of offspring"})), std::string::npos);
    EXPECT_EQ(relations(), zeroBlock());
    EXPECT_FALSE(written("-COLONY_V2 INFO.txt"));
}

// Without the sex column every candidate is a father and a mother, "M-" and
// "F-" numbered apart; known parents are found by those labels only, and a
// known father whose name merely begins a candidate's label ("M-1" before
// "M-12") is no paternity but a sibship.
TEST_F(Colonyv2Test, WithoutSexEveryCandidateIsBothAndLabelsMatchWhole) {
    Rows rows = {{"Id", "Cohort", "KP1", "KP2", "L", "L"},
                 {"p1", "1", "", "", "10", "12"},
                 {"p2", "1", "", "", "12", "12"},
                 {"k1", "2", "F-2", "M-1", "10", "10"},
                 {"k2", "2", "F-2", "M", "0", "12"},
                 {"k3", "2", "", "M", "10", "12"}};
    firstCohortParents(rows, false);
    EXPECT_EQ(relations(),
              crlf({"2 2  ! Number of candidate males and females", "", "M-1 10 12", "M-2 12 12", "", "F-1 10 12",
                    "F-2 12 12", "", "1 0  ! Number of known paternities, exclusion threshold", "", "O-1 M-1", "",
                    "2 0  ! Number of known maternities, exclusion threshold", "", "O-1 F-2", "O-2 F-2", "",
                    "1  ! Number of known paternal sibships", "", "2 O-2 O-3", "",
                    "0  ! Number of known maternal sibships", "",
                    "0  ! Number of offspring with known excluded paternity",
                    "0  ! Number of offspring with known excluded maternity",
                    "0  ! Number of offspring with known excluded paternal sibships",
                    "0  ! Number of offspring with known excluded maternal sibships"}));
    EXPECT_EQ(file("-COLONY_V2 PATERNAL SIBSHIPS.txt"), crlf({"M-1\tO-1", "0\tO-2\tO-3"}));
    EXPECT_EQ(file("-COLONY_V2 MATERNAL SIBSHIPS.txt"), crlf({"F-2\tO-1\tO-2"}));
    EXPECT_EQ(file("-COLONY_V2 INFO.txt"),
              crlf({"3 = Number of offspring", "2 = Number of candidate fathers", "2 = Number of candidate mothers",
                    "2 = Number of known paternal sibship/paternity rows",
                    "1 = Number of known maternal sibship/maternity rows"}));
}

// COLONY reads an allele 0 as missing: where one is typed (the missing code
// being another), its locus goes by rank in the allele list and in every
// genotype line, and the user is told which.
TEST_F(Colonyv2Test, ATypedZeroGoesByRank) {
    table({{"Id", "Cohort", "KP1", "KP2", "L", "L", "M", "M"},
           {"p1", "1", "", "", "0", "1", "10", "12"},
           {"k1", "2", "", "", "1", "1", "-9", "-9"},
           {"k2", "2", "", "", "0", "0", "12", "12"}},
          "-9");
    layout(2, 2, 5);
    options({{kCohortCol, 2}, {kParent1Col, 3}, {kParent2Col, 4}});
    session().run.parentOffspring = ParentOffspring::Parents;
    prepareRun();
    EXPECT_WRITE(Colonyv2, R"(
dialog "Cohort identification for COLONY V2"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)" + missingRankNotice("COLONY V2", "Locus-1"));
    EXPECT_NE(file(kMain).find(crlf({"2 2  ! Number of alleles per locus", "1 2"})), std::string::npos);
    EXPECT_NE(file(kMain).find(crlf({"10 12"})), std::string::npos);
    EXPECT_EQ(file("-COLONY_V2 OFFSPRING.txt"), crlf({"O-1 2 2 0 0", "O-2 1 1 12 12"}));
    EXPECT_TRUE(relations().starts_with(
        crlf({"1 1  ! Number of candidate males and females", "", "M-1 1 2 10 12", "", "F-1 1 2 10 12"})))
        << relations();
}

// COLONY splits its lines on white space: a blank in an identifier is "_"
// in the candidate and offspring lines and in the known parents.
TEST_F(Colonyv2Test, IdentifierBlanksAreUnderscores) {
    firstCohortParents({{"Id", "Cohort", "KP1", "KP2", "L", "L"},
                        {"p 1", "1", "", "", "10", "12"},
                        {"k 1", "2", "p 1", "x 9", "10", "10"}},
                       true);
    EXPECT_NE(file(kMain).find(crlf({"k_1 10 10"})), std::string::npos);
    EXPECT_EQ(relations().substr(0, 186),
              crlf({"1 1  ! Number of candidate males and females", "", "p_1 10 12", "", "p_1 10 12", "",
                    "0 0  ! Number of known paternities, exclusion threshold", "",
                    "1 0  ! Number of known maternities, exclusion threshold", "", "k_1 p_1"})
                  .substr(0, 186));
    EXPECT_EQ(file("-COLONY_V2 PATERNAL SIBSHIPS.txt"), crlf({"0\tk_1"}));
    EXPECT_EQ(file("-COLONY_V2 MATERNAL SIBSHIPS.txt"), crlf({"p_1\tk_1"}));
}

// Every sex code male, so no candidate mother: FATHERS is written, an older
// MOTHERS file stays as it was; with no known parent the sibship files are
// empty.
TEST_F(Colonyv2Test, NoCandidateMotherLeavesAnOlderMothersFile) {
    broods();
    untick(kPopCol);
    untick(kParent1Col);
    untick(kParent2Col);
    prepareRun();
    { std::ofstream(path("-COLONY_V2 MOTHERS.txt"), std::ios::binary) << "older\r\n"; }
    EXPECT_WRITE(Colonyv2, R"(
dialog "Sex Identification for COLONY V2"
  click cmdParentAddAll
  click cmdSelCohort
)" + split());
    const std::string fathers = crlf({"m1 152 148 95 95", "f1 150 152 95 97", "f2 148 148 0 0", "p9 148 150 97 97"});
    EXPECT_EQ(relations().substr(0, 160),
              (crlf({"4 0  ! Number of candidate males and females", ""}) + fathers +
               crlf({"", "0 0  ! Number of known paternities, exclusion threshold", "",
                     "0 0  ! Number of known maternities, exclusion threshold"}))
                  .substr(0, 160));
    EXPECT_EQ(file("-COLONY_V2 FATHERS.txt"), fathers);
    EXPECT_EQ(file("-COLONY_V2 MOTHERS.txt"), "older\r\n");
    EXPECT_EQ(file("-COLONY_V2 PATERNAL SIBSHIPS.txt"), "");
    EXPECT_EQ(file("-COLONY_V2 MATERNAL SIBSHIPS.txt"), "");
}

// Marker names: the first 20 characters of the heading, blanks, commas,
// slashes and backslashes made "_"; the project name cut to 40 characters,
// the output name to 36 and "-OUT".
TEST_F(Colonyv2Test, MarkerNamesAndNamesCut) {
    Rows rows = kBroods;
    rows[0][6] = "a b,c/d\\e-0123456789XYZ";
    rows[0][8] = "Short";
    families(rows);
    prepareRun();
    output(std::string(50, 'n'));
    write(Colonyv2);
    EXPECT_EQ(file("-COLONY_V2 MARKERS.txt").substr(0, 28), "a_b_c_d_e-0123456789 Short\r\n");
    const std::string text = file(kMain);
    EXPECT_EQ(text.substr(0, text.find("  ! Number of offspring")),
              crlf({"\"" + std::string(40, 'n') + "\"  ! Project Name",
                    "\"" + std::string(36, 'n') + "-OUT\"  ! Output file name"}) +
                  "9");
}

// An empty Offspring list writes no offspring; the rest as usual.
TEST_F(Colonyv2Test, EmptyOffspringListWritesNoOffspring) {
    broods();
    untick(kPopCol);
    untick(kSexCol);
    prepareRun();
    EXPECT_WRITE(Colonyv2, R"(
dialog "Cohort identification for COLONY V2"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_NE(file(kMain).find(crlf({"0  ! Number of offspring"})), std::string::npos);
    EXPECT_EQ(file("-COLONY_V2 OFFSPRING.txt"), "");
    EXPECT_EQ(file("-COLONY_V2 INFO.txt").substr(0, 25), "0 = Number of offspring\r\n");
}

TEST_F(Colonyv2Test, MissingFolderFails) {
    broods();
    untick(kPopCol);
    untick(kCohortCol);
    untick(kSexCol);
    prepareRun();
    expectMissingFolderFails(Colonyv2);
}

}  // namespace
}  // namespace moltra::test

namespace moltra::test {
namespace {

// Both COLONY writers on tables that give them nothing to do or too little
// to read: they write whole files or stop with a run failure, never crash.
class ColonyOddTables : public ColonyWriterTest, public ::testing::WithParamInterface<Writer> {};

TEST_P(ColonyOddTables, FirstDataRowBeyondTheTableWritesNoOffspring) {
    families();
    options({{kFirstDataRow, 20}, {kParent1Col, 5}});
    session().run.parentOffspring = ParentOffspring::Both;
    prepareRun();
    write(GetParam());
    const std::string main = file(GetParam() == Colony ? "-COLONY.txt" : kMain);
    EXPECT_NE(main.find(GetParam() == Colony ? "\r\n0\r\n2\r\n" : "\r\n0  ! Number of offspring\r\n"),
              std::string::npos)
        << main;
}

TEST_P(ColonyOddTables, LociBeyondTheTableStopTheRun) {
    families();
    prepareRun();
    option(kLociNum, 5);
    try {
        write(GetParam());
        ADD_FAILURE() << "the writer did not stop";
    } catch (const RunFailure& e) {
        EXPECT_EQ(e.kind(), RunFailure::Kind::OutOfRange);
    }
}

// A null allele cell (an empty database field) holds no allele: its locus
// is written as missing; a null identifier or known parent reads as empty.
TEST_P(ColonyOddTables, NullCellsAreNoAllele) {
    Rows rows = kBroods;
    rows[4][1] = kNull;  // o1's identifier
    rows[4][4] = kNull;  // o1's known parent 1
    rows[4][6] = kNull;  // an allele
    families(rows);
    options({{kIndCol, 2}, {kParent1Col, 5}, {kParent2Col, 6}});
    prepareRun();
    write(GetParam());
    if (GetParam() == Colony)
        EXPECT_NE(file("-COLONY.txt").find("4 -1 1  -1 -1 95 97\r\n"), std::string::npos) << file("-COLONY.txt");
    else
        EXPECT_NE(file("-COLONY_V2 OFFSPRING.txt").find(crlf({"f2 148 148 0 0", " 0 0 95 97"})), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Writers, ColonyOddTables, ::testing::Values(Colony, Colonyv2),
                         [](const auto& param) { return std::string(param.param == Colony ? "Colony" : "Colonyv2"); });

}  // namespace
}  // namespace moltra::test

namespace moltra::test {
namespace {

// Both COLONY boxes ticked, as the dispatch calls them: v1.2, then v2.0.
void bothColonies(Session& session) {
    Colony(session);
    Colonyv2(session);
}

class ColonyRun : public Colonyv2Test {};

// What v1.2 leaves (one population picked, the cohort rewritten)
// does not narrow what v2.0 offers: it counts the populations again and
// offers every one, and its frequencies are the same pooled ones.
TEST_F(ColonyRun, TheSecondWriterOffersEverythingAgain) {
    families(kBroods);
    options({{kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}});
    session().run.parentOffspring = ParentOffspring::Both;
    prepareRun();
    EXPECT_WRITE(bothColonies, R"(
dialog "Population selection for COLONY V1"
  expect lstCohorts items "A|B|C"
  highlight lstCohorts "A" "C"
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort selection for COLONY V1"
  expect lstCohorts items "1990|2010"
  click cmdParentAddAll
  click cmdSelCohort
dialog "Population selection for COLONY V2"
  expect lstCohorts items "A|B|C"
  click cmdParentAddAll
  click cmdSelCohort
)" + sexCodes().substr(1) +
                                   split().substr(1));
    EXPECT_NE(file("-COLONY.txt").find(crlf({"", "1 -1 -1  150 150 95 95", "", "0"})), std::string::npos)
        << "v1.2 writes the one row of population C";
    EXPECT_NE(file(kMain).find(crlf({"3 2  ! Number of alleles per locus", "148 150 152",
                                     "0.312500 0.312500 0.375000", "95 97", "0.529412 0.470588"})),
              std::string::npos);
    EXPECT_NE(file(kMain).find(crlf({"5  ! Number of offspring"})), std::string::npos);
    expectRunsAsTheTableHasThem();
}

}  // namespace
}  // namespace moltra::test
