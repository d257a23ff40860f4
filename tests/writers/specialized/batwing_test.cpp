// The writers that code alleles in repeat units: BATWING, IM, LAMARC and
// MSVAR.
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "writers/common/number_pattern.h"
#include "writers/common/temporal_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

// Locus LA: 150, 154, 158 (repeat size 4); locus LB: 96 to 102 (size 2).
const Rows kLakes = {
    {"Pop", "Id", "LA", "LA", "LB", "LB"},
    {"Lake A", "a 1", "150", "154", "98", "0"},
    {"Lake A", "a2", "158", "150", "100", "102"},
    {"Lake B", "b1", "154", "154", "0", "0"},
    {"Lake C", "c1", "150", "150", "96", "96"},
    {"Lake C", "c2", "154", "158", "102", "100"},
    {"Lake C", "c3", "0", "158", "98", "98"},
};

class RepeatWritersTest : public TemporalWriterTest {
protected:
    void lakes(std::size_t rows = kLakes.size()) {
        popsAndIds(Rows(kLakes.begin(), kLakes.begin() + static_cast<std::ptrdiff_t>(rows)));
        output("lakes");
        prepareRun();
    }
    // The file's lines without their CR LF.
    std::vector<std::string> lines(std::string_view suffix) {
        std::vector<std::string> out;
        const std::string text = file(suffix);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }
    // The lines of `written` at these indexes.
    static void expectLinesAt(const std::vector<std::string>& written,
                              std::initializer_list<std::pair<std::size_t, std::string_view>> expected) {
        for (auto [at, line] : expected) {
            ASSERT_LT(at, written.size());
            EXPECT_EQ(written[at], line) << "line " << at;
        }
    }
};

// Codes from 1 at each locus's smallest allele, "-1" missing, two location
// lines per individual; the control file names the other two without their
// folder, and draws a seed from 0 to 9999.
TEST_F(RepeatWritersTest, BatwingMatchesTheGoldenFiles) {
    lakes();
    write(Batwing);
    expectGoldenHere("-BATWING-DATA.txt", "specialized", "lakes-BATWING-DATA.txt");
    expectGoldenHere("-BATWING-LOCATION.txt", "specialized", "lakes-BATWING-LOCATION.txt");
    auto control = lines("-BATWING-INPUT.txt");
    ASSERT_EQ(control.size(), 14u);
    const std::string seed = control[9];
    control[9] = "seed";
    EXPECT_EQ(control, (std::vector<std::string>{
                           "# Population 1: Lake A Population 2: Lake B Population 3: Lake C",
                           "datafile: lakes-BATWING-DATA.txt", "locationfile: lakes-BATWING-LOCATION.txt",
                           "sizemodel: 0", "migmodel: 1", "splitprior: uniform", "propprior: dirichlet(3,1)",
                           "warmup: 10000", "samples: 100000", "seed",
                           "picgap: 10000", "thetaprior: uniform", "#muprior: uniform(0.00005,0.005)",
                           "#Nprior: uniform(5,5000)"}));
    ASSERT_EQ(seed.substr(0, 6), "seed: ");
    const int value = std::atoi(seed.c_str() + 6);
    EXPECT_TRUE(value >= 0 && value <= 9999 && std::to_string(value) == seed.substr(6)) << seed;
}

// BATWING's parameter check stops a splitting model without a split prior
// and a Dirichlet prior for the proportions, and a splitting model needs two
// populations: two get both priors, one no splitting model.
TEST_F(RepeatWritersTest, BatwingSplitsOnlyTwoPopulationsOrMoreAndGivesTheirPriors) {
    struct Case {
        std::size_t rows;
        std::vector<std::string> model;
    };
    for (const Case& c : {Case{4, {"migmodel: 1", "splitprior: uniform", "propprior: dirichlet(2,1)"}},
                          Case{3, {"migmodel: 0", "warmup: 10000", "samples: 100000"}}}) {
        SCOPED_TRACE(c.rows);
        lakes(c.rows);
        write(Batwing);
        const auto control = lines("-BATWING-INPUT.txt");
        ASSERT_GE(control.size(), 7u);
        EXPECT_EQ(std::vector<std::string>(control.begin() + 4, control.begin() + 7), c.model);
    }
}

// A count on a half goes to the even neighbour; without a population
// column one population "Pop1".
TEST_F(RepeatWritersTest, BatwingRoundsHalvesToEven) {
    table({{"L", "L"}, {"150", "153"}, {"155", "150"}});
    layout(1, 2, 1);
    prepareRun();
    acceptRepeatSizes({"2"});
    write(Batwing);
    EXPECT_EQ(file("-BATWING-DATA.txt"), crlf({"1", "3", "3", "1"}));
    EXPECT_EQ(lines("-BATWING-INPUT.txt")[0], "# Population 1: Pop1");
}

// Three populations: the picks' order sets the order of names and gene
// copies; only rows typed at both alleles count, each twice in the header.
TEST_F(RepeatWritersTest, ImMatchesTheGoldenFile) {
    lakes();
    output("my data");
    EXPECT_WRITE(IM, oneListChooser("Select 2 Populations For IM", "Populations", "Select Populations") + R"(
  expect lstCohorts items "Lake A|Lake B|Lake C"
  highlight lstCohorts "Lake A" "Lake C"
  click cmdParentAdd
  click cmdSelCohort
msgbox "IM Requires 2 Populations" "Please select two populations." exclamation OK -> OK
dialog "Select 2 Populations For IM"
  expect lstParents items "Lake C"
  expect lstCohorts items "Lake A|Lake B"
  click cmdParentAdd
  expect lstParents items "Lake C|Lake A"
  click cmdSelCohort
expect form Form12 unloaded
)");
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"mydata-IM.txt"});
    expectGoldenAt((std::filesystem::path(folder()) / "mydata-IM.txt").string(), "specialized", "lakes-IM.txt");
}

TEST_F(RepeatWritersTest, ImWithTwoPopulationsAsksNothingAndRefusesFewer) {
    lakes(4);
    untick(kIndCol);
    untick(kHeadingRow);
    write(IM);
    EXPECT_EQ(file("-IM.txt"), crlf({"lakes", "Lake_A Lake_B", "2", "Locus-1 4 2 150 S 1 0.0005 (0.00005, 0.005)",
                                     "Ind-1     5", "Ind-1     6", "Ind-2     7", "Ind-2     5", "Ind-3     6",
                                     "Ind-3     6", "Locus-2 2 0 98 S 1 0.0005 (0.00005, 0.005)", "Ind-2     6",
                                     "Ind-2     7"}));
    lakes(3);
    output("one");
    EXPECT_WRITE(IM, R"(msgbox "Need 2 Populations" "To create an IM input file you must have two populations." information OK -> OK)");
    untick(kPopCol);
    EXPECT_WRITE(IM, R"(msgbox "No Population ID" "An IM input file cannot be created because the Population Identifier Column is not being used." information OK -> OK)");
    EXPECT_FALSE(written("-IM.txt"));
}

// IMa2 and IMa3 stop on a repeat number below 5 and read only the steps
// between alleles: the smallest allele of a locus is 5, the others keep
// their distance from it in repeats.
TEST_F(RepeatWritersTest, ImCodesStartAtFive) {
    table({{"Pop", "LA", "LA"}, {"P1", "150", "154"}, {"P2", "158", "150"}});
    layout(1, 2, 2);
    options({{kPopCol, 1}});
    prepareRun();
    write(IM);
    EXPECT_EQ(file("-IM.txt"), crlf({"run", "P1 P2", "1", "Locus-1 2 2 150 S 1 0.0005 (0.00005, 0.005)",
                                     "Ind-1     5", "Ind-1     6", "Ind-2     7", "Ind-2     5"}));
}

// One region per locus, named after it; counts from 0, twelve lines per
// individual, blanks in names kept.
TEST_F(RepeatWritersTest, LamarcMatchesTheGoldenFile) {
    lakes(4);
    output("two lakes");
    write(Lamarc);
    expectGoldenHere("-LAMARC.txt", "specialized", "two_lakes-LAMARC.txt");
}

// Without a population column one population "Pop1" holds every row; each
// locus is a region of its own, so unlinked loci are not read as one
// linked stretch, and a missing allele is "?" on its own line.
TEST_F(RepeatWritersTest, LamarcWritesOneRegionPerLocus) {
    table({{"L", "L", "M", "M"}, {"0", "154", "98", "100"}});
    layout(2, 2, 1);
    option(kHeadingRow, 1);
    prepareRun();
    write(Lamarc);
    const auto written = lines("-LAMARC.txt");
    ASSERT_EQ(written.size(), 36u);
    expectLinesAt(written, {{2, "\t\t<region name='L'>"}, {3, "\t\t\t<population name='Pop1'>"},
                            {4, "\t\t\t\t<individual name='Ind-1'>"}, {7, "\t\t\t\t\t\t\t?"}, {12, "\t\t\t\t\t\t\t0"},
                            {17, "\t\t</region>"}, {18, "\t\t<region name='M'>"},
                            {19, "\t\t\t<population name='Pop1'>"}, {23, "\t\t\t\t\t\t\t0"}, {28, "\t\t\t\t\t\t\t1"},
                            {33, "\t\t</region>"}, {35, "</lamarc>"}});
}

// lamarc refuses two regions of one name: a heading row that labels every
// locus "Allele1 Allele2" gives the regions Allele1 and Allele1_2.
TEST_F(RepeatWritersTest, LamarcRegionsOfLociNamedAlikeStayApart) {
    table({{"Allele1", "Allele2", "Allele1", "Allele2"}, {"150", "154", "98", "100"}});
    layout(2, 2, 1);
    option(kHeadingRow, 1);
    prepareRun();
    write(Lamarc);
    const auto written = lines("-LAMARC.txt");
    ASSERT_EQ(written.size(), 36u);
    expectLinesAt(written, {{2, "\t\t<region name='Allele1'>"}, {18, "\t\t<region name='Allele1_2'>"}});
}

// IM reads the first ten characters of a gene-copy line as its name and the
// number after them as the allele: a longer identifier is cut to ten (and
// kept apart from the other cuts), a shorter one filled with blanks.
TEST_F(RepeatWritersTest, ImNamesFillTheTenCharacterFieldIMReads) {
    table({{"Pop", "Id", "LA", "LA"},
           {"P1", "AFBIBOR9503", "150", "154"},
           {"P1", "AFBIBOR9504", "154", "154"},
           {"P2", "AFBIBOR950", "150", "150"},
           {"P2", "b 1", "154", "150"}});
    layout(1, 2, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    prepareRun();
    write(IM);
    EXPECT_EQ(file("-IM.txt"), crlf({"run", "P1 P2", "1", "Locus-1 4 4 150 S 1 0.0005 (0.00005, 0.005)",
                                     "AFBIBOR9525", "AFBIBOR9526", "AFBIBOR9536", "AFBIBOR9536", "AFBIBOR9505",
                                     "AFBIBOR9505", "b_1       6", "b_1       5"}));
}

// XML's five special characters in population, individual and locus names
// are escaped, so that LAMARC's parser reads the names as they stand.
TEST_F(RepeatWritersTest, LamarcEscapesNamesForXml) {
    table({{"Pop", "Id", "a<b>", "a<b>"}, {"Lac d'Annecy", "A&B", "150", "154"}, {"Lac d'Annecy", "x<y \"z\">", "150", "150"}});
    layout(1, 2, 3);
    options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}});
    prepareRun();
    write(Lamarc);
    const auto written = lines("-LAMARC.txt");
    ASSERT_EQ(written.size(), 32u);
    expectLinesAt(written, {{2, "\t\t<region name='a&lt;b&gt;'>"}, {3, "\t\t\t<population name='Lac d&apos;Annecy'>"},
                            {4, "\t\t\t\t<individual name='A&amp;B'>"}, {5, "\t\t\t\t\t<sample name='A&amp;B-1'>"},
                            {16, "\t\t\t\t<individual name='x&lt;y &quot;z&quot;&gt;'>"},
                            {22, "\t\t\t\t\t<sample name='x&lt;y &quot;z&quot;&gt;-2'>"}});
}

// A name outside ASCII is written in Windows-1252, so the file declares that
// encoding: an XML file without a declaration is UTF-8, and xmllint, Python
// and XML editors refuse "Forêt" as its bytes stand. A file of ASCII names
// is UTF-8 as it is and stays without a declaration.
TEST_F(RepeatWritersTest, LamarcDeclaresTheEncodingOfNonAsciiNames) {
    struct Case {
        std::string population, individual, locus;
        bool declared;
    };
    for (const Case& c : {Case{"For\u00eat", "a", "L", true}, Case{"P", "Zo\u00eb", "L", true},
                          Case{"P", "a", "L\u00e9", true}, Case{"P", "a", "L", false}}) {
        SCOPED_TRACE(c.population + " " + c.individual + " " + c.locus);
        table({{"Pop", "Id", c.locus, c.locus}, {c.population, c.individual, "150", "154"}});
        layout(1, 2, 3);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}});
        prepareRun();
        write(Lamarc);
        const auto written = lines("-LAMARC.txt");
        ASSERT_GE(written.size(), 2u);
        if (c.declared)
            expectLinesAt(written, {{0, "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>"}, {1, "<lamarc>"}});
        else
            expectLinesAt(written, {{0, "<lamarc>"}});
    }
}

// An allele that is not a number stops the run with a message naming it.
TEST_F(RepeatWritersTest, AnAlleleThatIsNotANumberStopsTheRun) {
    for (Writer writer : {Batwing, IM, Lamarc}) {
        lakes(4);
        session().table.setText(3, 4, "1x");
        try {
            write(writer);
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure& e) {
            EXPECT_EQ(e.kind(), RunFailure::Kind::NotANumber);
            EXPECT_NE(std::string(e.what()).find("\"1x\" in row 3 at locus 1"), std::string::npos) << e.what();
        }
    }
}

// Only the alleles present in the population picked, their sizes counted
// from the locus's smallest listed allele.
TEST_F(RepeatWritersTest, MsvarWritesThePickedPopulationsAlleles) {
    table({{"Pop", "L", "L"}, {"X", "150", "150"}, {"Y", "154", "154"}, {"Y", "154", "158"}, {"Y", "158", "0"},
           {"Z", "0", "0"}});
    layout(1, 2, 2);
    option(kPopCol, 1);
    prepareRun();
    EXPECT_WRITE(Msvar, oneListChooser("Select 1 Population For MSVAR", "Populations", "Select Populations") + R"(
  click cmdParentAdd
  click cmdParentAdd
  click cmdSelCohort
msgbox "MSVAR Requires 1 Population" "Please select one population." exclamation OK -> OK
dialog "Select 1 Population For MSVAR"
  highlight lstParents "X"
  click cmdParentRem
  expect lstParents items "Y"
  click cmdSelCohort
)");
    EXPECT_EQ(file("-MSVAR.txt"), crlf({"1", "2", "3 2", "2 3"}));
    auto params = lines("-MSVAR-PARAMETERS.txt");
    ASSERT_EQ(params.size(), 11u);
    EXPECT_EQ(std::to_string(std::atoll(params[0].c_str())), params[0]);
    EXPECT_LT(std::atoll(params[0].c_str()), 100000000);
    params[0] = "seed";
    EXPECT_EQ(params, (std::vector<std::string>{"seed", "1.0", "0.05 1.0", "0 0 0", "-6 1", "-4 0", "-2 1", "0",
                                                "20000", "10000", "1."}));
}

// Without a population column every row counts and no dialog shows; a
// locus without alleles gives "0" and two empty lines.
TEST_F(RepeatWritersTest, MsvarWithOnePopulationAndAnEmptyLocus) {
    Rows rows = {{}};
    for (int L = 0; L < 5; ++L) rows[0].insert(rows[0].end(), {"L", "L"});
    rows.push_back({"96", "100", "0", "0", "1", "1", "1", "1", "1", "1"});
    table(rows);
    layout(5, 2, 1);
    prepareRun();
    write(Msvar);
    EXPECT_EQ(file("-MSVAR.txt"), crlf({"5", "2", "1 1", "1 2", "0", "", "", "1", "2", "1", "1", "2", "1", "1", "2",
                                        "1"}));
    auto params = lines("-MSVAR-PARAMETERS.txt");
    EXPECT_EQ(params[1], "1.0 1.0 1.0 1.0 1.0");
    EXPECT_EQ(params[10], "0.45");
}

// The numeric patterns round as they show the number.
TEST(NumericPatterns, DigitsAsThePatternMarksThem) {
    EXPECT_EQ(common::patterned(1 / std::sqrt(12.0), "0.##"), "0.29");
    EXPECT_EQ(common::patterned(1 / std::sqrt(9.0), "0.##"), "0.33");
    EXPECT_EQ(common::patterned(1 / std::sqrt(4.0), "0.##"), "0.5");
    EXPECT_EQ(common::patterned(1.0, "0.##"), "1.");
    EXPECT_EQ(common::patterned(1.0 / 3, "0.0####"), "0.33333");
    EXPECT_EQ(common::patterned(0.125, "0.0####"), "0.125");
    EXPECT_EQ(common::patterned(0.5, "0.0####"), "0.5");
    EXPECT_EQ(common::patterned(10, "0.0"), "10.0");
    EXPECT_EQ(common::patterned(1.5, "0.0"), "1.5");
    EXPECT_EQ(common::patterned(0, "0.0"), "0.0");
}

}  // namespace
}  // namespace moltra::test
