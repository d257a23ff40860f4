#include "writers/writers.h"

#include "writers/common/temporal_fixture.h"

namespace moltra::test {
namespace {

struct Program {
    const char* name;
    Writer writer;
    const char* second;  // the suffix of the second file
};
const Program kPrograms[] = {
    {"CONE", CONE, "-CONE-COMMANDLINES.txt"},
    {"TM3", TM3, "-TM3-STATE.txt"},
};

class ConeTm3Test : public TemporalWriterTest, public ::testing::WithParamInterface<Program> {
protected:
    // Five individuals of two populations in cohorts 2001 to 2007, one of
    // them written "2001.0"; two loci, a missing allele in a2.
    void twoSamples() {
        table({{"Pop", "Id", "Year", "L1", "L1", "L2", "L2"},
               {"A", "a1", "2003", "150", "150", "7", "9"},
               {"B", "b1", "2001", "150", "154", "9", "9"},
               {"A", "a2", "2005", "154", "158", "0", "7"},
               {"B", "b2", "2001.0", "154", "154", "7", "7"},
               {"B", "b3", "2007", "158", "158", "9", "9"}});
        layout(2, 2, 4);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}});
        output("two_samples");
        prepareRun();
    }
    std::string dialog() { return std::string("dialog \"Cohort Identification for ") + GetParam().name + "\"\n"; }
    std::string rowOrder() {
        std::string order;
        for (const auto& id : column(session(), 2, 2)) order += id + " ";
        return order;
    }
    std::string name(const char* suffix) { return std::string("-") + GetParam().name + suffix; }
};

// Sample 2 pools 2005 and 2003, picked in that order, so the interval is
// 2005 - 2001 = 4; 2007 is in neither sample; the row of "2001.0", listed
// as 2001, counts in sample 1. Afterwards the rows stand by population,
// each population's rows in cohort order.
TEST_P(ConeTm3Test, TwoSamplesTheirCountsAndTheInterval) {
    twoSamples();
    EXPECT_WRITE(GetParam().writer, dialog() + R"(
  expect lstCohorts items "2001|2003|2005|2007"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "First Sample"
  expect lblFemale caption "Second Sample"
  expect cmdSelCohort caption "Select Cohorts"
  expect lstCohorts highlighted "2001"
  click cmdParentAdd
  highlight lstCohorts "2005" "2003"
  click cmdOffspringAdd
  expect lstCohorts highlighted "2003"
  click cmdOffspringAdd
  expect lstOffspring items "2005|2003"
  click cmdSelCohort
)");
    expectGolden(name(".txt"), "effective_size", "two_samples" + name(".txt"));
    expectGolden(GetParam().second, "effective_size", std::string("two_samples") + GetParam().second);
    EXPECT_EQ(rowOrder(), "b1 b2 b3 a1 a2 ");
}

// An empty second sample counts nothing and gives no interval; a
// fractional interval is written as it is.
TEST_P(ConeTm3Test, AnEmptySampleGivesTheDefaultInterval) {
    twoSamples();
    EXPECT_WRITE(GetParam().writer, dialog() + R"(
  highlight lstCohorts "2001" "2003"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file(name(".txt")), crlf({"0", "2", "2", "", "3", "2\t0\t0", "0\t0\t0", "", "2", "1\t1", "0\t0", ""}));
    EXPECT_EQ(file(GetParam().second), GetParam().name == std::string("CONE")
                                           ? crlf({"-f two_samples-CONE.txt", "-T 1", "-m 5000", "-n 2 5000 1",
                                                   "-p probs/"})
                                           : crlf({"0 0 1000 0 1 2 1000"}));

    twoSamples();
    session().table.setText(6, 3, "2003.5");
    EXPECT_WRITE(GetParam().writer, dialog() + R"(
  expect lstCohorts items "2001|2003|2003.5|2005"
  highlight lstCohorts "2001" "2003"
  click cmdParentAdd
  highlight lstCohorts "2001" "2003.5"
  click cmdOffspringAdd
  click cmdSelCohort
)");
    EXPECT_NE(file(GetParam().second).find(GetParam().name == std::string("CONE") ? "\r\n-T 0.5\r\n" : " 0.5 2 5000"),
              std::string::npos);
}

// Without a cohort column, or with one cohort, nothing is written; a
// cohort that is not a number stops the run before any file is opened.
TEST_P(ConeTm3Test, RefusalsAndCohortsThatAreNotNumbers) {
    const std::string program = GetParam().name;
    twoSamples();
    untick(kCohortCol);
    EXPECT_WRITE(GetParam().writer, "msgbox \"No Cohort/Birth Information\" \"To create a " + program +
                                        " input file, you must use the column containing cohort/birth information "
                                        "for temporal sample differentiation.\" information OK -> OK");
    option(kCohortCol, 3);
    for (int r = 2; r <= 6; ++r) session().table.setText(r, 3, "1999");
    EXPECT_WRITE(GetParam().writer, "msgbox \"Only 1 Cohort Sample\" \"There must be at least two cohort (temporal) "
                                    "samples to create a " + program + " input file.\" information OK -> OK");
    session().table.setText(4, 3, "late");
    EXPECT_WRITE(GetParam().writer, "");
    EXPECT_TRUE(failure());
    EXPECT_TRUE(filesWritten().empty());
}

// Without a population column the rows stay in cohort order for the
// writers that follow in the run: NEWHYBRIDS numbers them that way.
TEST_P(ConeTm3Test, LaterWritersSeeTheRowsInCohortOrder) {
    twoSamples();
    untick(kPopCol);
    EXPECT_WRITE(GetParam().writer, dialog() + "  click cmdSelCohort\n");
    EXPECT_EQ(rowOrder(), "b1 b2 a1 a2 b3 ");
    write(Newhybrids);
    EXPECT_EQ(file("-NEWHYBRIDS-ID TABLE.txt"),
              crlf({"RAW ID\tNEWHYBRIDS ID", "b1\t1", "b2\t2", "a1\t3", "a2\t4", "b3\t5"}));
}

INSTANTIATE_TEST_SUITE_P(Programs, ConeTm3Test, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace moltra::test
