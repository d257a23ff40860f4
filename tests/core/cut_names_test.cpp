#include "core/cut_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moltra {
namespace {

// Each case: the names of one field, its width, and the field's names.
TEST(CoreCutNames, CutNamesStayDistinct) {
    struct Case {
        std::vector<std::string> names;
        std::size_t width;
        std::vector<std::string> cut;
    } cases[] = {
        // Names that fit stand; a long one is cut.
        {{"a1", "NB-0123456789"}, 10, {"a1", "NB-0123456"}},
        // Cuts that meet end with a running number.
        {{"Nancy_cat_colony_1", "Nancy_cat_colony_2", "Nancy_cat_colony_12"},
         15,
         {"Nancy_cat_colon", "Nancy_cat_colo2", "Nancy_cat_colo3"}},
        // A name that fits keeps its text; the cut that would match it moves.
        {{"ABCDEFGHIJK", "ABCDEFGHIJ"}, 10, {"ABCDEFGHI2", "ABCDEFGHIJ"}},
        // The same name twice is one name.
        {{"Population_1", "Population_1", "Population_2"}, 10, {"Population", "Population", "Populatio2"}},
        // A numbered cut that another name holds moves on.
        {{"LongName_A", "LongName2", "LongName_B"}, 9, {"LongName_", "LongName2", "LongName3"}},
        // A cut that no other name shares stays, even where a numbered cut
        // met earlier would take it: only the names that clash are
        // numbered, and never into another name's cut.
        {{"ABCDEFGHI01", "ABCDEFGHI02", "ABCDEFGHI20"}, 10, {"ABCDEFGHI0", "ABCDEFGHI3", "ABCDEFGHI2"}},
        {{"ABCDEFGHI02", "ABCDEFGHI01", "ABCDEFGHI03", "ABCDEFGHI30", "ABCDEFGHI2"},
         10,
         {"ABCDEFGHI0", "ABCDEFGHI4", "ABCDEFGHI5", "ABCDEFGHI3", "ABCDEFGHI2"}},
    };
    for (const auto& c : cases) {
        const CutNames cuts(c.names, c.width);
        for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(cuts(c.names[i]), c.cut[i]) << c.names[i];
    }
}

TEST(CoreCutNames, NumberingIsReported) {
    EXPECT_FALSE(CutNames({"abc", "abcdefgh"}, 5).anyNumbered());
    EXPECT_TRUE(CutNames({"abcdefgh", "abcdefgi"}, 5).anyNumbered());
}

// Names written in a form (blanks made "_") stay as apart as the names
// themselves: the name the form leaves as it is keeps its text, the other
// is numbered after a "_" where it stays whole, cut and numbered where not.
TEST(CoreCutNames, NamesThatTheFormMakesAlikeStayApart) {
    const CutNames::Form underscores = [](std::string_view name) {
        std::string out(name);
        for (char& c : out)
            if (c == ' ') c = '_';
        return out;
    };
    struct Case {
        std::vector<std::string> names;
        std::size_t width;
        std::vector<std::string> written;
    } cases[] = {
        {{"AB 12", "AB_12", "k 1"}, CutNames::kAnyWidth, {"AB_12_2", "AB_12", "k_1"}},
        {{"AB 12", "AB_12"}, 10, {"AB_12_2", "AB_12"}},
        {{"North Bay 12", "North Bay 13", "South"}, 7, {"North_B", "North_2", "South"}},
        {{"AB 123", "AB_123"}, 6, {"AB_122", "AB_123"}},
    };
    for (const auto& c : cases) {
        const CutNames cuts(c.names, c.width, underscores);
        for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(cuts(c.names[i]), c.written[i]) << c.names[i];
    }
    EXPECT_EQ(CutNames({}, CutNames::kAnyWidth, underscores)("a b"), "a_b");
}

// Entries that repeat a name are numbered from the second on, passing over
// the numbered names the list already holds; a list without repeats stands.
TEST(CoreCutNames, RepeatedNamesAreNumbered) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(numberRepeats({"1", "1", "2", "1", "12"}), (Names{"1", "1_2", "2", "1_3", "12"}));
    EXPECT_EQ(numberRepeats({"a", "a_2", "a", "a"}), (Names{"a", "a_2", "a_3", "a_4"}));
    EXPECT_EQ(numberRepeats({"x", "y", "x y"}), (Names{"x", "y", "x y"}));
}

}  // namespace
}  // namespace moltra
