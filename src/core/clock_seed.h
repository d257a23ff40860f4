#pragma once
// The random seeds some target programs read from their input files: one
// uniform draw in [0, 1) from a generator seeded afresh from the system
// clock at the moment of the draw, so that the seed changes from run to
// run, scaled to the range the program wants.
#include <cstdint>
#include <optional>

namespace moltra {

// One draw in [0, 1) (24 random bits, as a single-precision draw).
double clockDraw();

// The integer part of `scale` times a draw: 0 .. scale - 1 (BATWING, MSVAR).
std::int64_t clockSeedBelow(std::int64_t scale);
// The same plus 1: 1 .. scale (PARENTAGE, COLONY).
std::int64_t clockSeedUpTo(std::int64_t scale);

// Tests: every later draw gives `draw` (nullopt returns to the clock), so
// that whole files can be compared. A draw of (n + 0.5) / scale gives the
// seed n below, n + 1 up to `scale`.
void fixClockDraw(std::optional<double> draw);

}  // namespace moltra
