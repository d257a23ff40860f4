// The allele copies behind the frequency files of FAMOZ and GERUD2.
#include <gtest/gtest.h>

#include <string>

#include "dataset/alleles.h"
#include "writers/parentage/progeny_common.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

class AlleleCopiesTest : public WriterTest {};

// Each locus divides by the copies of its own listed alleles: locus 1 has
// six (a letter is a copy but no allele, the missing code none), locus 2
// three, locus 3 none. Texts of one value count for the entry of that
// value wherever it stands in the list.
TEST_F(AlleleCopiesTest, EachLocusDividesByItsOwnListedCopies) {
    table({{"152", "0150", "7", "0", "0", "0"},
           {"150.0", "A", "0007", "9", "0", "0"},
           {"148", "152.0", "0", "0", "0", "0"},
           {"150", "0", "0", "0", "0", "0"}});
    layout(3, 1, 1);
    prepareRun();
    dataset::alleleCount(session());
    parentage::AlleleCopies copies(session(), session().columns());

    EXPECT_EQ(copies.copies(1), 7);
    EXPECT_EQ(copies.listedCopies(1), 6);
    EXPECT_EQ(copies.listedCopies(2), 3);
    EXPECT_EQ(copies.listedCopies(3), 0);
    struct Case {
        std::int32_t locus, position;
        double frequency;
    };
    // Locus 1 lists 148, 0150, 152; locus 2 lists 7, 9.
    for (const Case& c : {Case{1, 1, 1.0 / 6}, Case{1, 2, 3.0 / 6}, Case{1, 3, 2.0 / 6}, Case{2, 1, 2.0 / 3},
                          Case{2, 2, 1.0 / 3}, Case{3, 1, 0.0}}) {
        SCOPED_TRACE("locus " + std::to_string(c.locus) + " allele " + std::to_string(c.position));
        EXPECT_DOUBLE_EQ(copies.listedFrequency(c.locus, c.position), c.frequency);
    }
}

}  // namespace
}  // namespace moltra::test
