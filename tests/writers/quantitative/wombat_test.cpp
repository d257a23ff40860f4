#include "writers/writers.h"

#include <string>
#include <vector>

#include "writers/common/pedigree_fixture.h"

namespace moltra::test {
namespace {

class WombatTest : public PedigreeWriterTest {
};

// No heading row; an animal row (RAN on the identifier column), a fixed
// herd effect with levels A and B, and two traits: data lines in pairs, a
// VAR block of three starting values for the animal and the residual. The
// animal row, typed "animal", takes the DATA block's name "Animal" in MODEL
// and VAR.
TEST_F(WombatTest, TwoTraitsAFixedEffectAndAnAnimal) {
    animals({{"Id", "P1", "P2", "Herd", "Wt", "Ht", "L1", "L1"},
             {"1", "0", "0", "A", "10", "100", "1", "1"},
             {"2", "0", "0", "B", "11", "110", "1", "1"},
             {"3", "1", "2", "A", "12", "120", "1", "1"}}, 7);
    output("my data file");
    EXPECT_WRITE(Wombat, modelEffects("WOMBAT", 4) + R"(
  type txtCol(0) "1"
  choose cmbEffect(0) "RAN"
  type txtName(0) "animal"
  type txtCol(1) "4"
  choose cmbEffect(1) "FIX"
  type txtName(1) "herd"
  type txtCol(2) "5"
  type txtName(2) "wt"
  type txtCol(3) "6"
  type txtName(3) "ht"
  choose cmbAnalysis "Multivariate"
  click cmdAccept
)");
    expectGoldenAt(pathOf("my_data_file", "-WOMBAT.par"), "quantitative", "wombat_two_traits.par");
    expectGoldenAt(pathOf("my_data_file", "-WOMBAT_PED.txt"), "quantitative", "wombat_two_traits_PED.txt");
    expectGoldenAt(pathOf("my_data_file", "-WOMBAT_DATA.txt"), "quantitative", "wombat_two_traits_DATA.txt");
}

// Headings with blanks stay in the tables and are underscored in the
// parameter file; the base name is cut to 14 characters; one trait takes
// its heading as the data label; a covariate carries its value; the last
// effect row keeps its whole name.
TEST_F(WombatTest, HeadingsOneTraitAndACovariate) {
    table({{"Animal Id", "Dam", "Sire", "Herd Year Season", "Age", "Weight kg", "L1", "L1"},
           {"a1", "0", "0", "H1", "3", "10", "1", "1"},
           {"a2", "a1", "s9", "H2", "4", "12", "1", "1"}});
    layout(1, 2, 7);
    options({{kHeadingRow, 1}, {kIndCol, 1}, {kParent1Col, 2}, {kParent2Col, 3}});
    output("a very long base name");
    EXPECT_WRITE(Wombat, R"(
input "WOMBAT" -> "3"
dialog "Model Effects"
  type txtCol(0) "5"
  choose cmbEffect(0) "COV"
  type txtCol(1) "4"
  choose cmbEffect(1) "RRC"
  type txtCol(2) "6"
  focus txtName(0)
  click cmdAccept
)");
    const std::string stem = "a_very_long_ba";
    // Text identifiers are no codes WOMBAT reads: renumbered, the parent
    // without a record of its own first.
    EXPECT_EQ(fileOf(stem, "-WOMBAT_PED.txt"), crlf({"#Animal Id\tSire\tDam", "2\t0\t0", "3\t1\t2"}));
    EXPECT_EQ(fileOf(stem, "-WOMBAT_DATA.txt"),
              crlf({"# Trait Number\tAnimal Id\tSire\tDam\tAge\tHerd Year Season\tWeight kg",
                    "1\t2\t0\t0\t3\t1\t10", "1\t3\t1\t2\t4\t2\t12"}));
    EXPECT_EQ(fileOf(stem, "-WOMBAT ID TABLE.txt"), crlf({"WOMBAT ID\tRAW ID", "1\ts9", "2\ta1", "3\ta2"}));
    EXPECT_EQ(fileOf(stem, "-WOMBAT.par"),
              crlf({"COMMENT Made from original file a very long base name on 01/02/2012 03:04:05", "", "ANAL UNI 1",
                    "", "PEDS a_very_long_ba-WOMBAT_PED.txt", "", "DATA a_very_long_ba-WOMBAT_DATA.txt",
                    " Num_Trait", " Animal_Id 2", " Sire", " Dam", " Age", " Herd_Year_Season 2", " Weight_kg",
                    "END DATA", "", "MODEL", " COV Age(2,POL)", " RRC Herd_Year_Season(3,BAF)", " TRAIT Weight_kg 1",
                    "END MODEL", "", "VAR Herd_Year_Season 1", " 1.0", "VAR RESIDUAL 1", " 1.0"}));
}

TEST_F(WombatTest, MissingColumnsWriteNothing) {
    table({{"Id", "P1", "P2", "L1", "L1"}, {"1", "0", "0", "1", "1"}});
    layout(1, 2, 4);
    options({{kIndCol, 1}, {kParent1Col, 2}});
    EXPECT_WRITE(Wombat, R"(
msgbox "Input Error" "Both known parent columns must be selected in order to make a WOMBAT input file." information OK -> OK
)");
    untick(kIndCol);
    expectRefusal(Wombat, R"(msgbox "Input Error" "There must be an individual identifier selected in order to make a WOMBAT input file." information OK -> OK)");
}

// Identifiers WOMBAT cannot read as codes (text, "017" beside "17", a
// parent above its offspring, an empty parent cell) make every animal
// renumbered: parents that are no individuals first, then each individual
// after its parents, 0 for an unknown parent, and an ID table of the
// numbers.
TEST_F(WombatTest, IdentifiersThatAreNoCodesAreRenumbered) {
    animals({{"Id", "P1", "P2", "Wt", "L1", "L1"},
             {"k", "AB12", "46", "10", "1", "1"},
             {"46", "", "0", "11", "1", "1"},
             {"17", "46", "017", "12", "1", "1"}}, 5);
    output("w");
    EXPECT_WRITE(Wombat, modelEffects("WOMBAT", 2) + R"(
  type txtCol(0) "1"
  choose cmbEffect(0) "RAN"
  type txtName(0) "animal"
  type txtCol(1) "4"
  type txtName(1) "wt"
  click cmdAccept
)");
    EXPECT_EQ(fileOf("w", "-WOMBAT_PED.txt"), crlf({"#ID\tSire\tDam", "4\t3\t2", "3\t0\t0", "5\t1\t3"}));
    EXPECT_EQ(fileOf("w", "-WOMBAT ID TABLE.txt"),
              crlf({"WOMBAT ID\tRAW ID", "1\t017", "2\tAB12", "3\t46", "4\tk", "5\t17"}));
}

// WOMBAT reads the data file sorted by animal code and finds each effect of
// MODEL by its column's name in DATA, letter for letter: rows 2 then 1 give
// data lines 1 then 2, and the animal row typed "breeding value" is named
// after the identifier's heading in both blocks.
TEST_F(WombatTest, DataSortedByAnimalCodeAndTheAnimalNamedAsInData) {
    table({{"Id", "P1", "P2", "Wt", "L1", "L1"}, {"2", "0", "0", "12", "1", "1"}, {"1", "0", "0", "11", "1", "1"}});
    layout(1, 2, 5);
    options({{kHeadingRow, 1}, {kIndCol, 1}, {kParent1Col, 2}, {kParent2Col, 3}});
    output("w");
    EXPECT_WRITE(Wombat, modelEffects("WOMBAT", 2) + R"(
  type txtCol(0) "1"
  choose cmbEffect(0) "RAN"
  type txtName(0) "breeding value"
  type txtCol(1) "4"
  type txtName(1) "wt"
  click cmdAccept
)");
    EXPECT_EQ(fileOf("w", "-WOMBAT_PED.txt"), crlf({"#Id\tP2\tP1", "2\t0\t0", "1\t0\t0"}));
    EXPECT_EQ(fileOf("w", "-WOMBAT_DATA.txt"), crlf({"# Trait Number\tId\tP2\tP1\tWt", "1\t1\t0\t0\t11", "1\t2\t0\t0\t12"}));
    EXPECT_EQ(fileOf("w", "-WOMBAT.par"),
              crlf({"COMMENT Made from original file w on 01/02/2012 03:04:05", "", "ANAL UNI 1", "",
                    "PEDS w-WOMBAT_PED.txt", "", "DATA w-WOMBAT_DATA.txt", " Num_Trait", " Id 2", " P2", " P1", " wt",
                    "END DATA", "", "MODEL", " RAN Id NRM", " TRAIT wt 1", "END MODEL", "", "VAR Id 1", " 1.0",
                    "VAR RESIDUAL 1", " 1.0"}));
}

// An animal among its own ancestors leaves no code above its parents: the
// run stops, naming the animals of the loop, instead of writing codes that
// break WOMBAT's rule.
TEST_F(WombatTest, APedigreeLoopStopsTheRunNamingItsAnimals) {
    struct Case {
        const char* name;
        Rows rows;
        std::string links;
    };
    for (const Case& c : std::vector<Case>{
             {"two", {{"a", "b", "0"}, {"b", "a", "0"}}, "b is a parent of a, and a is a parent of b"},
             {"three", {{"x", "0", "y"}, {"y", "z", "0"}, {"z", "x", "0"}},
              "y is a parent of x, z is a parent of y, and x is a parent of z"},
             {"itself", {{"s", "s", "0"}}, "s is a parent of s"},
         }) {
        Rows rows = {{"Id", "P1", "P2", "Wt", "L1", "L1"}};
        for (Rows::value_type row : c.rows) {
            row.insert(row.end(), {"1", "1", "1"});
            rows.push_back(row);
        }
        animals(rows, 5);
        output("loop");
        EXPECT_WRITE(Wombat, modelEffects("WOMBAT", 1) + R"(
  type txtCol(0) "4"
  type txtName(0) "wt"
  click cmdAccept
)");
        ASSERT_TRUE(failure()) << c.name;
        EXPECT_EQ(std::string(failure()->what()),
                  "The pedigree loops: " + c.links +
                      ". WOMBAT needs every animal coded above its parents; correct the known-parent cells of these "
                      "animals.")
            << c.name;
    }
}

}  // namespace
}  // namespace moltra::test
