// The MSVAR writer.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "writers/specialized/repeat_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

// Only the alleles present in the population picked, their sizes counted
// from the locus's smallest listed allele.
TEST_F(RepeatWritersTest, MsvarWritesThePickedPopulationsAlleles) {
    table({{"Pop", "L", "L"}, {"X", "150", "150"}, {"Y", "154", "154"}, {"Y", "154", "158"}, {"Y", "158", "0"},
           {"Z", "0", "0"}});
    layout(1, 2, 2);
    option(kPopCol, 1);
    prepareRun();
    EXPECT_WRITE(Msvar, oneListChooser("Select 1 Population For MSVAR", "Populations", "Select Populations") + R"(
  click cmdParentAdd
  click cmdParentAdd
  click cmdSelCohort
msgbox "MSVAR Requires 1 Population" "Please select one population." exclamation OK -> OK
dialog "Select 1 Population For MSVAR"
  highlight lstParents "X"
  click cmdParentRem
  expect lstParents items "Y"
  click cmdSelCohort
)");
    EXPECT_EQ(file("-MSVAR.txt"), crlf({"1", "2", "3 2", "2 3"}));
    auto params = lines("-MSVAR-PARAMETERS.txt");
    ASSERT_EQ(params.size(), 11u);
    EXPECT_EQ(std::to_string(std::atoll(params[0].c_str())), params[0]);
    EXPECT_LT(std::atoll(params[0].c_str()), 100000000);
    params[0] = "seed";
    EXPECT_EQ(params, (std::vector<std::string>{"seed", "1.0", "0.05 1.0", "0 0 0", "-6 1", "-4 0", "-2 1", "0",
                                                "20000", "10000", "1."}));
}

// Without a population column every row counts and no dialog shows; a
// locus without alleles gives "0" and two empty lines.
TEST_F(RepeatWritersTest, MsvarWithOnePopulationAndAnEmptyLocus) {
    Rows rows = {{}};
    for (int L = 0; L < 5; ++L) rows[0].insert(rows[0].end(), {"L", "L"});
    rows.push_back({"96", "100", "0", "0", "1", "1", "1", "1", "1", "1"});
    table(rows);
    layout(5, 2, 1);
    prepareRun();
    write(Msvar);
    EXPECT_EQ(file("-MSVAR.txt"), crlf({"5", "2", "1 1", "1 2", "0", "", "", "1", "2", "1", "1", "2", "1", "1", "2",
                                        "1"}));
    auto params = lines("-MSVAR-PARAMETERS.txt");
    EXPECT_EQ(params[1], "1.0 1.0 1.0 1.0 1.0");
    EXPECT_EQ(params[10], "0.45");
}

}  // namespace
}  // namespace moltra::test
