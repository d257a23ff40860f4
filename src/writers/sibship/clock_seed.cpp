#include "writers/sibship/clock_seed.h"

#include <chrono>
#include <cmath>
#include <random>

namespace moltra::sibship {

namespace {
std::optional<std::int32_t> g_fixedSeed;
}

std::int32_t clockSeed() {
    if (g_fixedSeed) return *g_fixedSeed;
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    std::mt19937 generator(static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32));
    // 24 random bits make a single-precision draw in [0, 1) that never rounds
    // up to 1, so the seed stays within 1..100000.
    const double r = static_cast<double>(generator() >> 8) / 16777216.0;
    return static_cast<std::int32_t>(std::floor(r * 100000.0)) + 1;
}

void fixClockSeed(std::optional<std::int32_t> seed) { g_fixedSeed = seed; }

}  // namespace moltra::sibship
