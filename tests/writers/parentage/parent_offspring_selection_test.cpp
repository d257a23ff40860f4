// The selection road of the parentage writers: the population chooser, the
// sex-code chooser, the cohort split and chooser, and the row tests built
// on their picks.
#include <functional>
#include <string>
#include <vector>

#include "core/raw_data_spec.h"
#include "writers/parentage/parent_offspring_selection.h"
#include "writers/parentage/parentage_fixture.h"

namespace moltra::test {
namespace {

// Populations B, A, C; sexes F, M, blank, X; cohorts 1990, "1990.0", blank, 2000.
const Rows kSelectionRows = {
    {"Pop", "Id", "Cohort", "Sex", "L1", "L1"},
    {"B", "b1", "1990", "F", "1", "2"},
    {"B", "b2", "2000", "M", "1", "2"},
    {"A", "a1", "1990.0", "", "1", "2"},
    {"A", "a2", "", "X", "1", "2"},
    {"C", "c1", "2000", "F", "1", "2"},
};

class ParentOffspringSelectionTest : public ParentageTest {
protected:
    void SetUp() override {
        table(kSelectionRows);
        layout(1, 2, 5);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}});
    }

    // Runs the steps while the script plays their dialogs, then classes
    // every data row: takes part, parent items, offspring items, male, female.
    void run(const std::function<parentage::CohortLists(Session&)>& steps, const std::string& script) {
        onCall(session(), [this, steps] {
            parentage::CohortLists cohorts = steps(session());
            parentage::RowClasses rows(session(), session().columns(parentage::kColumns), populations_, sexes_,
                                       cohorts);
            classes_.clear();
            for (std::int32_t r = rows.layout().firstRow; r <= rows.layout().lastRow; ++r) {
                std::string c;
                c += rows.takesPart(r) ? 'T' : '-';
                c += std::to_string(rows.parentMatches(r));
                c += std::to_string(rows.offspringMatches(r));
                c += rows.isMale(r) ? 'M' : '-';
                c += rows.isFemale(r) ? 'F' : '-';
                classes_.push_back(c);
            }
        });
        auto result = runner().run("click cmdCall\n" + script);
        EXPECT_TRUE(result.ok) << result;
    }
    std::vector<std::string> classes_;
    std::vector<std::string> populations_;  // the population chooser's pick, for the row classes
    dataset::SexCodes sexes_;               // the sex-code chooser's picks, none when it did not run
};

// The population chooser offers the runs, returns the picks in the order
// chosen and lets the rows of both picked populations take part; the other
// rows do not. The population runs stay as the chooser found them.
TEST_F(ParentOffspringSelectionTest, PopulationChooserPicksTheRowsThatTakePart) {
    run(
        [this](Session& s) {
            populations_ = parentage::choosePopulations(s, s.columns(parentage::kColumns), "PAPA");
            return parentage::CohortLists{};
        },
        oneListChooser("Population Selection for PAPA", "Populations", "Select Populations") + R"(
  expect lstCohorts items "B|A|C"
  expect lstCohorts highlighted "B"
  highlight lstCohorts "B" "A"
  click cmdParentAdd
  expect lstCohorts highlighted "B"
  click cmdParentAdd
  expect lstParents items "A|B"
  click cmdSelCohort
expect form Form12 unloaded
)");
    EXPECT_EQ(populations_, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(session().data.runs.popNum, 3);
    EXPECT_EQ(classes_, (std::vector<std::string>{"T00--", "T00--", "T00--", "T00--", "-00--"}));
}

// Without the population column no dialog appears and every row takes part.
// (No population picked is turned down by the chooser itself.)
TEST_F(ParentOffspringSelectionTest, NoPopulationColumnLetsEveryRowTakePart) {
    auto populationsOnly = [this](Session& s) {
        populations_ = parentage::choosePopulations(s, s.columns(parentage::kColumns), "CERVUS");
        return parentage::CohortLists{};
    };
    untick(kPopCol);
    run(populationsOnly, "");
    EXPECT_EQ(classes_, (std::vector<std::string>(5, "T00--")));
}

// The sex-code chooser keeps the male and female picks; a code left in the
// source list is neither; a blank code picked does not hide the codes after
// it, and a code in both lists passes both tests.
TEST_F(ParentOffspringSelectionTest, SexCodeChooserKeepsMaleAndFemalePicks) {
    untick(kPopCol);
    run(
        [this](Session& s) {
            sexes_ = parentage::chooseSexCodes(s, "NEWPAT");
            return parentage::CohortLists{};
        },
        R"(
dialog "Sex Identification for NEWPAT"
  expect lblCohorts caption "Sex ID"
  expect lblMale caption "Male"
  expect lblFemale caption "Female"
  expect cmdSelCohort caption "Select IDs"
  expect lstOffspring enabled
  expect cmdOffspringAdd enabled
  expect lstCohorts items "F|M||X"
  click cmdOffspringAdd
  highlight lstCohorts "M" ""
  click cmdParentAdd
  expect lstCohorts highlighted "M"
  click cmdParentAdd
  expect lstParents items "|M"
  expect lstOffspring items "F"
  click cmdSelCohort
expect form Form12 unloaded
)");
    EXPECT_EQ(classes_, (std::vector<std::string>{"T00-F", "T00M-", "T00M-", "T00--", "T00-F"}));
}

// The cohort split: a blank cohort cell becomes "NULL" and is matched by
// that item; 1990 and 1990.0 are one cohort, offered once.
TEST_F(ParentOffspringSelectionTest, CohortSplitClassesParentsAndOffspring) {
    untick(kPopCol);
    run([](Session& s) { return parentage::splitCohorts(s, "CERVUS"); },
        R"(
dialog "Cohort Identification for CERVUS"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Parents"
  expect lblFemale caption "Offspring"
  expect cmdSelCohort caption "Select Cohorts"
  expect lstOffspring enabled
  expect lstCohorts items "NULL|1990|2000"
  highlight lstCohorts "1990"
  click cmdParentAdd
  expect lstCohorts items "2000"
  click cmdOffspringAdd
  expect lstParents items "NULL|1990"
  expect lstOffspring items "2000"
  click cmdSelCohort
expect form Form12 unloaded
)");
    EXPECT_EQ(session().table.text(5, 3), "NULL");
    EXPECT_EQ(classes_, (std::vector<std::string>{"T10--", "T01--", "T10--", "T10--", "T01--"}));
}

// A cohort written two ways is offered once and its rows count once; a
// cohort chooser has one target list, labelled as the writer says.
TEST_F(ParentOffspringSelectionTest, CohortChooserAndACohortWrittenTwoWays) {
    untick(kPopCol);
    run([](Session& s) { return parentage::chooseCohorts(s, "Offspring Cohort Identification for X", "Offspring"); },
        R"(
dialog "Offspring Cohort Identification for X"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Offspring"
  expect lblFemale caption ""
  expect cmdSelCohort caption "Select Cohorts"
  expect lstOffspring disabled
  expect cmdOffspringRemAll disabled
  expect lstCohorts items "NULL|1990|2000"
  highlight lstCohorts "NULL" "1990"
  click cmdParentAdd
  expect lstParents items "1990"
  click cmdSelCohort
)");
    EXPECT_EQ(classes_, (std::vector<std::string>{"T10--", "T00--", "T10--", "T00--", "T00--"}));
}

// A dialog used with one target list and unloaded: the next use shows both
// target lists enabled again.
TEST_F(ParentOffspringSelectionTest, SecondListEnabledAgainAfterAOneListUse) {
    run(
        [this](Session& s) {
            populations_ = parentage::choosePopulations(s, s.columns(parentage::kColumns), "PAPA");
            sexes_ = parentage::chooseSexCodes(s, "PAPA");
            return parentage::splitCohorts(s, "PAPA");
        },
        R"(
dialog "Population Selection for PAPA"
  expect lstOffspring disabled
  click cmdParentAddAll
  click cmdSelCohort
dialog "Sex Identification for PAPA"
  expect lstOffspring enabled
  expect cmdOffspringAddAll enabled
  click cmdSelCohort
dialog "Cohort Identification for PAPA"
  expect lstOffspring enabled
  expect cmdOffspringAddAll enabled
  click cmdOffspringAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(classes_, (std::vector<std::string>(5, "T01--")));
}

// Without a cohort column every row belongs to the one cohort "0" offered.
TEST_F(ParentOffspringSelectionTest, WithoutCohortColumnEveryRowIsInCohortZero) {
    untick(kPopCol);
    untick(kCohortCol);
    run([](Session& s) { return parentage::chooseCohorts(s, "Parent Cohort Identification for X", "Parents"); },
        R"(
dialog "Parent Cohort Identification for X"
  expect lstCohorts items "0"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(classes_, (std::vector<std::string>(5, "T10--")));
    EXPECT_EQ(session().table.text(5, 3), "");
}

}  // namespace
}  // namespace moltra::test
