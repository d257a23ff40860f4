#include <gtest/gtest.h>

#include "core/numbers.h"
#include "formats/genepop/multi_common.h"

namespace moltra::genepop {
namespace {

class MultiCommonTest : public ::testing::Test {
protected:
    ~MultiCommonTest() override { overrideDecimalSeparator('\0'); }
};

TEST_F(MultiCommonTest, CoordinatePattern) {
    overrideDecimalSeparator('.');
    struct Case {
        const char* cell;
        const char* text;
    };
    for (const Case& c : {Case{"12", "12."}, Case{"0.5", ".5"}, Case{"3.25", "3.25"}, Case{"-0.5", "-.5"},
                          Case{"0", "."}, Case{"100.12345678901", "100.123456789"}, Case{"0.00000000005", ".0000000001"},
                          Case{" 7 ", "7."}, Case{"1E3", "1000."}, Case{"north", "north"}, Case{"", ""}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(coordinateText(c.cell), c.text);
    }
    overrideDecimalSeparator(',');
    EXPECT_EQ(coordinateText("0.5"), ",5");
}

TEST_F(MultiCommonTest, SingleTextIsShortestWithTheUsersSeparator) {
    overrideDecimalSeparator('.');
    EXPECT_EQ(singleText(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(singleText(0.25f), "0.25");
    EXPECT_EQ(singleText(1.0f), "1");
    EXPECT_EQ(singleText(0.0f), "0");
    overrideDecimalSeparator(',');
    EXPECT_EQ(singleText(0.25f), "0,25");
}

TEST_F(MultiCommonTest, FixedWidthCutsOrPads) {
    EXPECT_EQ(fixedWidth("Pop1", 10), "Pop1      ");
    EXPECT_EQ(fixedWidth("Population", 10), "Population");
    EXPECT_EQ(fixedWidth("Population12", 10), "Population");
    EXPECT_EQ(firstChars("Populations", 8), "Populati");
    EXPECT_EQ(firstChars("Pop", 8), "Pop");
}

}  // namespace
}  // namespace moltra::genepop
