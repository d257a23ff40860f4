#include "writers/structure_temporal/clock_seed.h"

#include <chrono>
#include <cmath>
#include <random>

namespace moltra::structure {

std::int64_t clockSeed(std::int64_t scale) {
    std::mt19937_64 generator(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    const double u = std::generate_canonical<double, 53>(generator);
    // generate_canonical may round up to 1 itself; the seed never reaches scale.
    const auto seed = static_cast<std::int64_t>(std::floor(u * static_cast<double>(scale)));
    return seed < scale ? seed : scale - 1;
}

}  // namespace moltra::structure
