#pragma once
// The mark-recapture table shared by the capture tests: populations,
// individuals, samples, strata, groups, deaths and two covariates, one
// locus after them.
#include <filesystem>
#include <string>

#include "writers/writer_fixture.h"

namespace moltra::test {

class CaptureTest : public WriterTest {
protected:
    // Columns: 1 Pop, 2 Ind, 3 Sample, 4 Stratum, 5 Group, 6 Death,
    // 7 Weight, 8 Length, 9-10 one locus.
    void captureTable(const Rows& dataRows) {
        Rows rows{{"Pop", "Ind", "Sample", "Stratum", "Group", "Death", "Weight", "Length", "L1", "L1"}};
        rows.insert(rows.end(), dataRows.begin(), dataRows.end());
        table(rows);
        layout(1, 2, 9);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kSampleCol, 3}});
    }
    void allColumns() {
        options({{kStrataCol, 4}, {kGroupCol, 5}, {kDeathCol, 6}});
    }
    // The worked example: G7 and F 12 of population P1; H1 of P2 (not
    // chosen); sample 4 not chosen.
    void workedExample() {
        captureTable({{"P1", "G7", "1", "north", "g1", "0", "2.5", "9", "1", "1"},
                      {"P1", "F 12", "1", "north", "g2", "0", "3.2", "7", "1", "1"},
                      {"P1", "F 12", "week 3", "south", "g1", "1", "4.0", "8", "1", "1"},
                      {"P1", "G7", "2", "south", "g1", "", "2.6", "9", "1", "1"},
                      {"P1", "G7", "4", "north", "g1", "D", "2.7", "9", "1", "1"},
                      {"P2", "H1", "2", "north", "g2", "0", "1", "1", "1", "1"}});
        allColumns();
    }
    // Chooses P1, then the samples 1, 2 and week 3 in that order.
    static std::string choices(const std::string& program) {
        return "dialog \"Population Selection for " + program + "\"\n"
               "  expect lstCohorts items \"P1|P2\"\n"
               "  expect lstCohorts highlighted \"P1\"\n  click cmdParentAdd\n  click cmdSelCohort\n"
               "msgbox \"Sample Selection\" \"Please select from the following samples and place them in temporal "
               "order beginning with the earliest sample.\" information OK -> OK\n"
               "dialog \"Cohort Selection for " + program + "\"\n"
               "  expect lstCohorts items \"1|week 3|2|4\"\n"
               "  expect lblCohorts caption \"Samples\"\n"
               "  click cmdParentAdd\n"
               "  highlight lstCohorts \"week 3\" \"2\"\n  click cmdParentAdd\n"
               "  expect lstCohorts highlighted \"week 3\"\n  click cmdParentAdd\n"
               "  expect lstParents items \"1|2|week 3\"\n  click cmdSelCohort\n";
    }
    // Two covariates on columns 7 and 8.
    static std::string twoCovariates() {
        return "input \"Covariates\" \"Please enter the number of covariates you wish to include.\" default \"0\" -> "
               "\"2\"\n"
               "dialog \"Covariates\"\n  type txtCol(0) \"7\"\n  type txtCol(1) \"8\"\n  click cmdAccept\n";
    }
    static std::string noCovariates() { return "input \"Covariates\" default \"0\" -> \"0\"\n"; }
};

}  // namespace moltra::test
