// The clock-seeded draw and the two seed ranges the writers write.
#include "core/clock_seed.h"

#include <cmath>

#include <gtest/gtest.h>

namespace moltra::test {
namespace {

class ClockSeed : public ::testing::Test {
protected:
    ~ClockSeed() override { fixClockDraw(std::nullopt); }
};

TEST_F(ClockSeed, DrawsFromTheClockStayInRange) {
    for (int i = 0; i < 200; ++i) {
        const double u = clockDraw();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        const auto below = clockSeedBelow(10000);
        EXPECT_GE(below, 0);
        EXPECT_LE(below, 9999);
        const auto upTo = clockSeedUpTo(100000);
        EXPECT_GE(upTo, 1);
        EXPECT_LE(upTo, 100000);
    }
}

// A fixed draw gives the integer part of scale times the draw; a product
// that reaches the scale (here a draw of 1) still stays below it.
TEST_F(ClockSeed, FixedDrawsGiveTheirSeeds) {
    struct Case {
        double draw;
        std::int64_t scale;
        std::int64_t below;
    };
    const double almostOne = std::nextafter(1.0, 0.0);
    for (const Case& c : {Case{0.0, 10000, 0}, Case{0.5, 10000, 5000}, Case{4710.5 / 100000, 100000, 4710},
                          Case{almostOne, 10000, 9999}, Case{almostOne, 100000000, 99999999},
                          Case{1.0, 100000000, 99999999}}) {
        fixClockDraw(c.draw);
        EXPECT_EQ(clockDraw(), c.draw);
        EXPECT_EQ(clockSeedBelow(c.scale), c.below) << c.draw << " x " << c.scale;
        EXPECT_EQ(clockSeedUpTo(c.scale), c.below + 1) << c.draw << " x " << c.scale;
    }
    fixClockDraw(std::nullopt);
    EXPECT_LT(clockDraw(), 1.0);
}

}  // namespace
}  // namespace moltra::test
