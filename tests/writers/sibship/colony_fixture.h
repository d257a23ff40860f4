#pragma once
// The COLONY writers' tests: a small table of families, the run's
// preparation as the dispatch does it, the seed fixed so that whole files
// compare.
#include <string>
#include <string_view>

#include "core/clock_seed.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "dataset/alleles.h"
#include "writers/sibship/sibship_fixture.h"

namespace moltra::test {

// Heading row 1; population, identifier, cohort, sex, known parent 1, known
// parent 2, then two loci from column 7, "0" being the missing code. a2
// lacks an allele at locus 2, c2 both alleles at locus 1; b1 (population
// B) is c2's known parent 2 and names no known parent 1 ("0").
inline const Rows kColonyFamilies = {
    {"Pop", "Id", "Cohort", "Sex", "KP1", "KP2", "Loc 1", "Loc 1", "Loc 2", "Loc 2"},
    {"A", "a1", "2000", "M", "", "", "152", "148", "95", "95"},
    {"A", "a2", "2001", "F", "d1", "m1", "150", "152", "0", "95"},
    {"C", "c1", "2000", "M", "d1", "0", "148", "148", "95", "97"},
    {"C", "c2", "2001", "F", "a1", "b1", "0", "0", "97", "97"},
    {"B", "b1", "2000", "F", "0", "a2", "152", "152", "95", "97"},
};

class ColonyWriterTest : public SibshipTest {
protected:
    static constexpr std::int32_t kSeed = 4711;
    ColonyWriterTest() { fixClockDraw((kSeed - 0.5) / 100000); }
    ~ColonyWriterTest() override { fixClockDraw(std::nullopt); }

    // The families with their heading row; each test ticks the columns it
    // uses.
    void families(const Rows& rows = kColonyFamilies) {
        table(rows);
        layout(2, 2, 7);
        option(kHeadingRow, 1);
    }
};

}  // namespace moltra::test
