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

}  // namespace
}  // namespace moltra
