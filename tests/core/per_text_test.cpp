#include "core/per_text.h"

#include <gtest/gtest.h>

#include <string>

namespace moltra {
namespace {

// Many loci whose columns share a few allele texts, after a heading row of
// distinct locus names (so that table keys run far past the allele texts):
// every locus keeps its own value for each text, values are worked out once
// per locus and text, and the shared slots count the distinct allele texts
// only, not the table's keys.
TEST(CorePerLocusText, EachLocusKeepsItsOwnValuesOverFewSharedSlots) {
    constexpr int kLoci = 3000;
    RawTable t;
    t.reset(3, kLoci);
    for (int c = 1; c <= kLoci; ++c) {
        t.setText(1, c, "Locus" + std::to_string(c));
        t.setText(2, c, c % 2 ? "A" : "T");
        t.setNumber(3, c, "152");
    }
    t.setNull(3, kLoci);
    PerLocusText<int> values(t, kLoci);
    int computed = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 1; c <= kLoci; ++c)
            for (int r = 2; r <= 3; ++r) {
                const int v = values.of(c, r, c, [&](std::string_view text) {
                    ++computed;
                    return c * 10 + (text == "A" ? 1 : text == "T" ? 2 : 3);
                });
                const int expected = r == 3 && c == kLoci ? 0 : c * 10 + (r == 3 ? 3 : c % 2 ? 1 : 2);
                EXPECT_EQ(v, expected) << "locus " << c << ", row " << r;
            }
    EXPECT_EQ(computed, 2 * kLoci - 1);  // the null cell computes nothing
    EXPECT_EQ(values.slots(), 4u);      // "A", "T", "152" and the null key
}

}  // namespace
}  // namespace moltra
