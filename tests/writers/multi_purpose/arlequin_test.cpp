#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class ArlequinTest : public MultiWriterTest {};

constexpr const char* kQuestion =
    "msgbox \"Create ARLEQUIN Structure?\" \"In the ARLEQUIN input file, do you want to create a structure "
    "sub-section?\" question YesNo";
constexpr const char* kNameBox =
    "input \"Structure Name\" \"Please provide a name for the ARLEQUIN structure sub-section.\" default "
    "\"Structure1\"";

// Answering No ends the file after the last sample's "}" and one empty line.
TEST_F(ArlequinTest, SamplesWithoutStructure) {
    threePopsByPopulation();
    EXPECT_WRITE(Arlequin, std::string(kQuestion) + " -> No\n");
    expectGolden("-ARLEQUIN.arp", "multi_purpose", "three_pops-ARLEQUIN.arp");
}

// A and its neighbours start in "Group 1"; B and C moved to "Group 2" make
// two groups, and the empty "Group 3" none.
TEST_F(ArlequinTest, StructureFromTheGroupChooser) {
    table({{"Pop", "Id", "L1", "L1"}, {"A", "a1", "100", "?"}, {"B", "b1", "102", "104"}, {"C", "c1", "?", "?"}},
          "?");
    layout(1, 2, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    output("groups");
    prepareRun();
    EXPECT_WRITE(Arlequin, std::string(kQuestion) + " -> Yes\n" + kNameBox + R"( -> "Regions"
dialog "Group Structure for ARLEQUIN"
  expect lblMale caption "Group 1"
  expect lblCohorts caption "Group 2"
  expect lblFemale caption "Group 3"
  expect cmdSelCohort caption "Select Groups"
  expect lstParents items "A|B|C"
  expect lstOffspring usable
  highlight lstParents "A" "B" "C"
  click cmdParentRem
  click cmdSelCohort
)");
    expectGolden("-ARLEQUIN.arp", "multi_purpose", "groups-ARLEQUIN.arp");
}

// A cancelled name box gives an empty name; every population left in
// "Group 1" is one group.
TEST_F(ArlequinTest, CancelledNameAndOneGroup) {
    table({{"Pop", "L1", "L1"}, {"A", "100", "102"}, {"B", "102", "102"}});
    layout(1, 2, 2);
    option(kPopCol, 1);
    prepareRun();
    EXPECT_WRITE(Arlequin, std::string(kQuestion) + " -> Yes\n" + kNameBox + R"( -> cancel
dialog "Group Structure for ARLEQUIN"
  click cmdSelCohort
)");
    const std::string text = file("-ARLEQUIN.arp");
    const std::string tail = crlf({"}", "", "[[Structure]]", "StructureName=\"\"", "NbGroups=1", "Group={", "\t\"A\"",
                                   "\t\"B\"", "}"});
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// A one-character missing symbol is declared, never recoded: "?" stays
// "?", and with the option off the symbol is "~"; "Empty" becomes "?". Without a population column one sample "Pop1"; the third data row
// is "Ind-3".
TEST_F(ArlequinTest, MissingSymbolIsDeclaredAsItIs) {
    struct Case {
        std::string missing;
        std::string declared;
        std::string thirdRow;
    };
    for (const Case& c : {Case{"?", "MissingData='?'", "Ind-3\t1\t?\t100"},
                          Case{"", "MissingData='?'", "Ind-3\t1\t?\t100"},
                          Case{"~", "MissingData='~'", "Ind-3\t1\t~\t100"}}) {
        SCOPED_TRACE(c.declared);
        table({{"L1", "L1", "L2", "L2"}, {"100", "102", "100", "100"}, {"102", "102", "100", "100"},
               {c.missing, "104", "100", "102"}},
              c.missing);
        layout(2, 2, 1);
        prepareRun();
        EXPECT_WRITE(Arlequin, std::string(kQuestion) + " -> No\n");
        const std::string text = file("-ARLEQUIN.arp");
        for (const std::string& line : {c.declared, std::string("NbSamples=1"), std::string("SampleName=\"Pop1\""),
                                        std::string("SampleSize= 3"), c.thirdRow,
                                        std::string("\t\t104\t102")})
            EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line;
    }
}

// Arlequin's MissingData is one character: with "-9" declared, the "-9"
// alleles would be read as data. A longer code is written as Arlequin's own
// '?' in both places, or, where '?' is itself an allele of the table, as the
// first stand-in that no allele is.
TEST_F(ArlequinTest, LongMissingCodeBecomesOneCharacter) {
    struct Case {
        std::string other;   // the third individual's first allele
        std::string symbol;  // what stands for "-9"
    };
    for (const Case& c : {Case{"100", "?"}, Case{"?", "*"}}) {
        SCOPED_TRACE(c.other);
        table({{"L1", "L1"}, {"100", "-9"}, {"-9", "-9"}, {c.other, "102"}}, "-9");
        layout(1, 2, 1);
        prepareRun();
        EXPECT_WRITE(Arlequin, std::string(kQuestion) + " -> No\n");
        const std::string& s = c.symbol;
        EXPECT_NE(file("-ARLEQUIN.arp")
                      .find(crlf({"MissingData='" + s + "'", "", "[Data]"})),
                  std::string::npos);
        EXPECT_NE(file("-ARLEQUIN.arp")
                      .find(crlf({"Ind-1\t1\t100", "\t\t" + s, "Ind-2\t1\t" + s, "\t\t" + s,
                                  "Ind-3\t1\t" + c.other, "\t\t102", "}"})),
                  std::string::npos)
            << file("-ARLEQUIN.arp");
    }
}

// ARLEQUIN splits sample lines on white space: a blank in an identifier
// is "_"; "150.0" is the allele 150.
TEST_F(ArlequinTest, IdentifierBlanksAreUnderscoresAndDecimalsWhole) {
    table({{"Id", "L1", "L1"}, {"Zo\u00eb 12", "150.0", "152"}});
    layout(1, 2, 2);
    option(kIndCol, 1);
    prepareRun();
    EXPECT_WRITE(Arlequin, std::string(kQuestion) + " -> No\n");
    EXPECT_NE(file("-ARLEQUIN.arp").find(crlf({"Zo\xEB_12\t1\t150", "\t\t152"})), std::string::npos);  // Windows-1252 "ë"
}

// "Empty" as the missing symbol, the whole file: an empty field between two
// TABs would be taken for one separator by readers that split on white
// space, so the missing allele is Arlequin's own "?", declared as such.
TEST_F(ArlequinTest, EmptyMissingSymbolWholeFile) {
    table({{"L1", "L1", "L2", "L2"}, {"100", "", "100", "102"}, {"", "", "104", "100"}}, "");
    layout(2, 2, 1);
    prepareRun();
    EXPECT_WRITE(Arlequin, std::string(kQuestion) + " -> No\n");
    EXPECT_EQ(file("-ARLEQUIN.arp"),
              crlf({"[Profile]", "", "Title=\"run\"", "NbSamples=1", "DataType=MICROSAT", "GenotypicData=1",
                    "GameticPhase=0", "LocusSeparator=TAB", "RecessiveData=0", "MissingData='?'", "", "[Data]", "",
                    "[[Samples]]", "", "SampleName=\"Pop1\"", "SampleSize= 2", "SampleData= {", "",
                    "Ind-1\t1\t100\t100", "\t\t?\t102", "Ind-2\t1\t?\t104", "\t\t?\t100", "}", ""}));
}

}  // namespace
}  // namespace moltra::test
