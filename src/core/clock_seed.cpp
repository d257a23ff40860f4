#include "core/clock_seed.h"

#include <chrono>
#include <cmath>
#include <random>

namespace moltra {

namespace {
std::optional<double> g_fixedDraw;
}

double clockDraw() {
    if (g_fixedDraw) return *g_fixedDraw;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::seed_seq seeds{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    std::mt19937 generator(seeds);
    // 24 random bits never round up to 1, whatever the arithmetic after.
    return static_cast<double>(generator() >> 8) / 16777216.0;
}

std::int64_t clockSeedBelow(std::int64_t scale) {
    const auto seed = static_cast<std::int64_t>(std::floor(clockDraw() * static_cast<double>(scale)));
    // A large scale could round the product of a draw just below 1 up to
    // the scale itself; the seed stays below it.
    return seed < scale ? seed : scale - 1;
}

std::int64_t clockSeedUpTo(std::int64_t scale) { return clockSeedBelow(scale) + 1; }

void fixClockDraw(std::optional<double> draw) { g_fixedDraw = draw; }

}  // namespace moltra
