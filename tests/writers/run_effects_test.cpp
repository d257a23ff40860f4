// What a writer leaves in the session's tables for the later writers of a
// run, as its line of writers/writers.h marks it. The writers marked
// "allele lists" rebuild the lists from the rows as they stand, so after a
// writer that moved the rows (the cohort-sorting ones) a later writer of
// the run lists an allele by the text of the row that now comes first; a
// writer not marked leaves the lists as the run built them.
#include <string>

#include "session/program_table.h"
#include "writers/writer_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class RunEffectsTest : public WriterTest {};

// One locus; the allele 150 is written "150.0" in the first data row and
// "150" in the second.
TEST_F(RunEffectsTest, AlleleListWritersLeaveTheListsOfTheRowsAsTheyStand) {
    struct Case {
        const char* caption;
        Writer writer;
        bool leavesLists;
    };
    for (const Case& c : {Case{"SPAGEDI", Spagedi, true}, Case{"GENETIX", Genetix, true},
                          Case{"IDENTIX", Identix, true}, Case{"FSTAT", Fstat, false}}) {
        SCOPED_TRACE(c.caption);
        table({{"L", "L"}, {"150.0", "152"}, {"150", "152"}});
        layout(1, 2, 1);
        prepareRun();
        ASSERT_EQ(session().data.alleles.allele(1, 1), "150.0");
        // As a cohort-sorting writer earlier in the run leaves the rows.
        session().table.swapRows(2, 3);
        write(c.writer);
        EXPECT_EQ(session().data.alleles.allele(1, 1), c.leavesLists ? "150" : "150.0");
    }
}

}  // namespace
}  // namespace moltra::test
