// Where a cell's allele stands in its locus's list: the counts of the
// temporal and allele-frequency writers (FDIST2, COLONISE, MSVAR, MLNE,
// TMVP, CONE, TM3) stand by these positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writers/common/allele_tally.h"
#include "writers/common/locus_counts.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

class ListedAllelesTest : public WriterTest {};

// Locus 1 meets 152, "0150", 148 in that order and lists them by value:
// 148, 0150, 152. Locus 2 lists 150 (met as "150"), 160. A cell takes the
// position of the entry of its own text, else of the entry of its
// whole-number value ("150", "150.0", "149.6" at locus 1), each locus by
// its own list; the missing code and a text that is no number take none.
TEST_F(ListedAllelesTest, ACellTakesThePositionOfItsTextElseOfItsValueInItsOwnLocus) {
    table({{"152", "0150", "150", "160"},
           {"148", "150", "0150", "150.0"},
           {"150.0", "0", "160.0", "A"},
           {"149.6", "152.0", "0", "0160"}});
    layout(2, 1, 1);
    prepareRun();
    common::ListedAlleles listed(session().table, session().data.alleles, 2, 1);
    EXPECT_EQ(listed.listed(1), 3);
    EXPECT_EQ(listed.listed(2), 2);

    struct Case {
        std::int32_t locus, row;
        int which;
        std::int32_t position;
    };
    for (const Case& c : {Case{1, 1, 0, 3}, Case{1, 1, 1, 2}, Case{1, 2, 0, 1}, Case{1, 2, 1, 2},
                          Case{1, 3, 0, 2}, Case{1, 3, 1, 0}, Case{1, 4, 0, 2}, Case{1, 4, 1, 3},
                          Case{2, 1, 0, 1}, Case{2, 1, 1, 2}, Case{2, 2, 0, 1}, Case{2, 2, 1, 1},
                          Case{2, 3, 0, 2}, Case{2, 3, 1, 0}, Case{2, 4, 0, 0}, Case{2, 4, 1, 2}}) {
        SCOPED_TRACE("locus " + std::to_string(c.locus) + " row " + std::to_string(c.row) + " allele " +
                     std::to_string(c.which + 1));
        EXPECT_EQ(listed.position(c.locus, c.row, c.which), c.position);
    }

    // The same positions counted, locus by locus and over every locus.
    common::LocusCounts counts(listed);
    counts.start(1);
    counts.addRows(1, 4);
    EXPECT_EQ(counts.line(), "1\t4\t2");
    common::AlleleTally tally(listed);
    for (std::int32_t r = 1; r <= 4; ++r) tally.add(r);
    EXPECT_EQ(tally.countLine(1), "1\t4\t2");
    EXPECT_EQ(tally.countLine(2, ' '), "3 3");
}

}  // namespace
}  // namespace moltra::test
