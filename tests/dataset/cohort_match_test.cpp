/*
 * Checks when a table cell counts as a given cohort item, by exact text or by equal number. Each
 * case loads a single cell and asks both cohortMatches, for one item, and CohortItems, for a list,
 * so the two must agree. The later tests cover what only a list can show: which item wins when
 * several fit, and how the texts offered to the user limit matching by number.
 */
#include "dataset/cohort_match.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

struct MatchCase {
    std::string cell;
    std::string item;
    bool matches;
};

class CohortMatch : public DatasetTest, public ::testing::WithParamInterface<MatchCase> {};

// A cell holding nothing matches the empty item, but a null does not. "20010102" fails against
// "2.00101E+07" because that text stands for 20010100.
TEST_P(CohortMatch, TextsExactlyNumbersByValue) {
    loadTable(session(), {{GetParam().cell}});
    EXPECT_EQ(dataset::cohortMatches(session().table, 1, 1, GetParam().item), GetParam().matches);
    // The filler entry puts the tested item at index 1, so a hit differs from both index 0 and the
    // -1 of no match.
    dataset::CohortItems items({"other", GetParam().item});
    EXPECT_EQ(items.find(session().table, 1, 1), GetParam().matches ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(Tables, CohortMatch,
                         ::testing::Values(MatchCase{"2000", "2000", true}, MatchCase{"2000.0", "2000", true},
                                           MatchCase{"01", "1", true}, MatchCase{" 1995 ", "1995", true},
                                           MatchCase{"2000.5", "2000.5", true}, MatchCase{"2000", "2001", false},
                                           MatchCase{"16777217", "16777216", false},  // equal in single precision only
                                           MatchCase{"20010102", "2.00101E+07", false},
                                           MatchCase{"abc", "abc", true}, MatchCase{"ABC", "abc", false},
                                           MatchCase{"NULL", "NULL", true}, MatchCase{"", "", true},
                                           MatchCase{kNothing, "", true}, MatchCase{kNull, "", false},
                                           MatchCase{"1e3", "1000", true}, MatchCase{"x1", "1", false}));

// "01" equals both items by number but takes index 1, its exact text. "1.0" has no exact text and
// falls back to the first equal number, index 0.
TEST_F(DatasetTest, ExactTextWinsOverAnEarlierEqualNumber) {
    loadTable(session(), {{"01"}, {"1.0"}, {"7"}});
    dataset::CohortItems items({"1", "01"});
    EXPECT_EQ(items.find(session().table, 1, 1), 1);
    EXPECT_EQ(items.find(session().table, 2, 1), 0);
    EXPECT_FALSE(items.contains(session().table, 3, 1));
}

TEST_F(DatasetTest, ACellWhoseOwnTextWasOfferedBelongsToThatItemOnly) {
    // Values as stored offer "2000" and "2000.0" apart; the cohort list
    // offers "2000" for both, and then "2000.0" joins it by number.
    loadTable(session(), {{"2000"}, {"2000.0"}, {"01"}});
    // The second list holds every text that was offered. "2000" is in it but was not picked, so
    // being equal to the picked "2000.0" does not bring it in.
    dataset::CohortItems stored({"2000.0"}, {"2000", "2000.0", "01"});
    EXPECT_FALSE(stored.contains(session().table, 1, 1));
    EXPECT_TRUE(stored.contains(session().table, 2, 1));
    // Here "2000.0" and "01" were never offered themselves, so they join "2000" and "1" by number.
    dataset::CohortItems single({"2000", "1"}, {"2000", "1"});
    EXPECT_EQ(single.find(session().table, 1, 1), 0);
    EXPECT_EQ(single.find(session().table, 2, 1), 0);
    EXPECT_EQ(single.find(session().table, 3, 1), 1);
}

}  // namespace
}  // namespace moltra::test
