#pragma once
// The seeds BATWING and MSVAR write: a uniform draw in [0, 1) from a
// generator seeded from the clock at the moment of the draw, times `scale`,
// its integer part (0 .. scale - 1).
#include <cstdint>

namespace moltra::structure {

std::int64_t clockSeed(std::int64_t scale);

}  // namespace moltra::structure
