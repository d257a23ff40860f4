// The allele lists a writer reads are the run's, built from every data row
// as the rows stand: after a writer that moved the rows (the cohort-sorting
// ones) every later writer of the run lists an allele by the text of the
// row that now comes first, and no writer leaves lists of its own. What
// each writer marked in writers/writers.h leaves is pinned, writer after
// writer, by later_writers_test.cpp.
#include <string>

#include "dataset/alleles.h"
#include "session/program_table.h"
#include "writers/writer_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class RunEffectsTest : public WriterTest {};

// One locus; the allele 150 is written "150.0" in the first data row and
// "150" in the second.
TEST_F(RunEffectsTest, WritersListAllelesByTheRowsAsTheyStand) {
    struct Case {
        const char* caption;
        Writer writer;
    };
    for (const Case& c : {Case{"SPAGEDI", Spagedi}, Case{"GENETIX", Genetix}, Case{"IDENTIX", Identix},
                          Case{"FSTAT", Fstat}}) {
        SCOPED_TRACE(c.caption);
        table({{"L", "L"}, {"150.0", "152"}, {"150", "152"}});
        layout(1, 2, 1);
        prepareRun();
        ASSERT_EQ(session().data.alleles.allele(1, 1), "150.0");
        // As a cohort-sorting writer earlier in the run leaves the rows.
        session().table.swapRows(2, 3);
        write(c.writer);
        EXPECT_EQ(dataset::runAlleles(session()).allele(1, 1), "150");
    }
}

}  // namespace
}  // namespace moltra::test
