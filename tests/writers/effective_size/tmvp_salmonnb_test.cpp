// The TMVP and SALMONNB writers: every cohort a temporal sample, oldest
// first; the rows are left grouped by population in cohort order.
#include "core/output_file.h"
#include "writers/common/temporal_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

const Rows kTmvpCohorts = {
    {"Pop", "Id", "Cohort", "Loc A", "Loc A", "Loc B", "Loc B"},
    {"N", "n1", "2000", "98", "102", "150", "152"},
    {"S", "s1", "1990", "102", "102", "0", "152"},
    {"N", "n2", "1995", "98", "98", "150", "150"},
    {"S", "s2", "2000", "1152", "98", "152", "152"},
    {"N", "n3", "1990", "102", "98", "152", "0"},
};

class CohortSamplesTest : public TemporalWriterTest {
protected:
    void threeCohorts() {
        table(kTmvpCohorts);
        layout(2, 2, 4);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}});
        output("three_cohorts");
        prepareRun();
    }
    static std::string noCohort(const std::string& program) {
        return "msgbox \"No Cohort Information\" \"To create a " + program +
               " input file, you must use the column containing cohort/birth information that is in numeric format "
               "for temporal sample differentiation.\\r\\rAdditionally, cohort values must be assigned from lowest "
               "for the oldest cohort to highest for the most recent cohort.\" information OK -> OK";
    }
};

// Most recent sample first with its time back; the rows end grouped by
// population, each in cohort order.
TEST_F(CohortSamplesTest, TmvpMatchesTheGoldenFiles) {
    threeCohorts();
    write(TMVP);
    expectGolden("-TMVP.txt", "effective_size", "three_cohorts-TMVP.txt");
    EXPECT_EQ(file("-TMVP-STATE.txt"), crlf({"0 0 1000 0 2 1000"}));
    EXPECT_EQ(rowOrder(), "n3 n2 n1 s1 s2 ");
}

// Samples numbered from the oldest; a locus with an allele above 999 is
// written by rank; locus names keep their blanks; equal weights.
TEST_F(CohortSamplesTest, SalmonnbMatchesTheGoldenFiles) {
    threeCohorts();
    writeRanked(salmonNB, "SALMONNB", "Loc A");
    expectGolden("-SALMONNB.dat", "effective_size", "three_cohorts-SALMONNB.dat");
    expectGolden("-SALMONNB-AGE.txt", "effective_size", "three_cohorts-SALMONNB-AGE.txt");
    EXPECT_EQ(rowOrder(), "n3 n2 n1 s1 s2 ");
}

// Fractional cohorts: a time of 1.5, values in their shortest form.
TEST_F(CohortSamplesTest, FractionalCohortsAndWeights) {
    table({{"C", "L", "L"}, {"2003", "1", "2"}, {"2001.5", "2", "2"}});
    layout(1, 2, 2);
    option(kCohortCol, 1);
    prepareRun();
    write(TMVP);
    EXPECT_EQ(file("-TMVP.txt"), crlf({"1", "", "2", "2", "0.0", "1\t1", "1.5", "0\t2", ""}));
    write(salmonNB);
    EXPECT_EQ(file("-SALMONNB-AGE.txt"), crlf({" 2001.5 ", " 2003 ", "1 0.5", "2 0.5"}));
    EXPECT_EQ(file("-SALMONNB.dat"), crlf({"2\t1\t2\t3", "Locus-1", "1\t002002", "2\t001002"}));
}

// Refusals: no cohort column, a word in the first row's cohort, a single
// cohort (which leaves the rows as the cohort sort put them); nothing is
// written.
TEST_F(CohortSamplesTest, RefusalsWriteNothing) {
    const std::pair<Writer, std::string> writers[] = {{TMVP, "TMVP"}, {salmonNB, "SALMONNB"}};
    for (const auto& [writer, program] : writers) {
        threeCohorts();
        untick(kCohortCol);
        EXPECT_WRITE(writer, noCohort(program));
        option(kCohortCol, 3);
        session().table.setText(2, 3, "late");
        EXPECT_WRITE(writer, noCohort(program));
        for (std::int32_t r = 2; r <= 6; ++r) session().table.setText(r, 3, "2000");
        session().table.setText(2, 2, "first");
        EXPECT_WRITE(writer, "msgbox \"Only 1 Cohort Sample\" \"There must be at least two cohort (temporal) samples "
                             "to create a " + program + " input file.\" information OK -> OK");
        EXPECT_TRUE(filesWritten().empty());
        EXPECT_EQ(session().table.text(2, 2), "first");
    }
}

// A blank cohort in a later row stops the run in the cohort sort, before
// any file of the writer is opened.
TEST_F(CohortSamplesTest, ALaterBlankCohortStopsTheRunWithoutFiles) {
    threeCohorts();
    session().table.setText(4, 3, "");
    for (Writer writer : {TMVP, salmonNB}) {
        try {
            write(writer);
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure&) {
        }
    }
    EXPECT_TRUE(filesWritten().empty());
}

}  // namespace
}  // namespace moltra::test
