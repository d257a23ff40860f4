// The numeric patterns of the writers that print numbers by a mask.
#include <cmath>

#include <gtest/gtest.h>

#include "writers/common/number_pattern.h"

namespace moltra::test {
namespace {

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
