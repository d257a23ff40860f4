#pragma once
// The random seed that some sibship programs read from their input file: a
// whole number from 1 to 100000, the whole part of 100000 times one uniform
// draw from [0, 1), plus 1, drawn right after the generator has been seeded
// afresh from the system clock, so that it changes from run to run.
#include <cstdint>
#include <optional>

namespace moltra::sibship {

std::int32_t clockSeed();

// Tests: every later draw gives `seed` (nullopt returns to the clock), so
// that whole files can be compared.
void fixClockSeed(std::optional<std::int32_t> seed);

}  // namespace moltra::sibship
