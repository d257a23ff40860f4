// The three shared dialogs as a caller finds them when it loads them afresh:
// every caption, tooltip and state that users see and callers rely on.
#include "dataset/parent_offspring_dialog.h"
#include "dataset/repeat_motif_dialog.h"
#include "dataset/selection_dialog.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

struct Look {
    const ui::Control* control;
    const char* caption;
    const char* tooltip;
};

void expectLooks(const std::vector<Look>& looks) {
    for (const Look& l : looks) {
        EXPECT_EQ(l.control->caption(), l.caption) << l.control->name();
        EXPECT_EQ(l.control->tooltip(), l.tooltip) << l.control->name();
        EXPECT_TRUE(l.control->enabled()) << l.control->name();
    }
}

TEST_F(DatasetTest, SelectionDialogDesignState) {
    auto& d = session().form<dataset::SelectionDialog>();
    EXPECT_EQ(d.name(), "Form12");
    EXPECT_EQ(d.caption(), "Cohort Selection");
    EXPECT_FALSE(d.visible());
    expectLooks({
        {&d.lblMale, "Parents", ""},
        {&d.lblCohorts, "Cohorts", ""},
        {&d.lblFemale, "Offspring", ""},
        {&d.cmdParentAdd, "<", "Add all highlighted selections"},
        {&d.cmdParentAddAll, "<<", "Add all selections"},
        {&d.cmdParentRem, ">", "Remove all highlighted selections"},
        {&d.cmdParentRemAll, ">>", "Remove all selections"},
        {&d.cmdOffspringAdd, ">", "Add all highlighted selections"},
        {&d.cmdOffspringAddAll, ">>", "Add all selections"},
        {&d.cmdOffspringRem, "<", "Remove all highlighted selections"},
        {&d.cmdOffspringRemAll, "<<", "Remove all selections"},
        {&d.cmdSelCohort, "Select Cohorts", ""},
    });
    for (const ui::ListBox* list : {&d.lstParents, &d.lstCohorts, &d.lstOffspring}) {
        EXPECT_EQ(list->listCount(), 0) << list->name();
        EXPECT_TRUE(list->enabled()) << list->name();
        EXPECT_NE(list->multiSelect(), ui::ListBox::Multi::None) << list->name();
    }
}

TEST_F(DatasetTest, ParentOffspringDialogDesignState) {
    auto& d = session().form<dataset::ParentOffspringDialog>();
    EXPECT_EQ(d.name(), "Form14");
    EXPECT_EQ(d.caption(), "Data Specifications");
    expectLooks({
        {&d.Label1, "The data specified for use contains the following:", ""},
        {&d.optPar, "Parent Data Only", ""},
        {&d.optOff, "Offspring Data Only", ""},
        {&d.optParOff, "Parent and Offspring Data", ""},
        {&d.cmdParOff, "Proceed", ""},
    });
    EXPECT_FALSE(d.optPar.value());
    EXPECT_FALSE(d.optOff.value());
    EXPECT_TRUE(d.optParOff.value());
}

TEST_F(DatasetTest, RepeatMotifDialogDesignStateHasNinetySixHiddenRows) {
    auto& d = session().form<dataset::RepeatMotifDialog>();
    EXPECT_EQ(d.name(), "Form13");
    EXPECT_EQ(d.caption(), "Loci Repeat Motifs");
    expectLooks({{&d.cmdAccept, "Proceed", ""}});
    for (int i : {0, 23, 24, 95}) {
        expectLooks({
            {&d.lblLocus[i], "Locus Name Temp", ""},
            {&d.cmdDown[i], "<", "Reduces the repeat unit by one"},
            {&d.txtRepeat[i], "", "The number of nucleotide bases the locus repeats"},
            {&d.cmdUp[i], ">", "Increases the repeat unit by one"},
        });
    }
    for (int i = 0; i < dataset::RepeatMotifDialog::kRows; ++i)
        for (const ui::Control* c : std::initializer_list<const ui::Control*>{&d.lblLocus[i], &d.cmdDown[i],
                                                                              &d.txtRepeat[i], &d.cmdUp[i]})
            EXPECT_FALSE(c->visible()) << c->name() << "(" << i << ")";
    for (int size : {d.lblLocus.size(), d.cmdDown.size(), d.txtRepeat.size(), d.cmdUp.size()}) EXPECT_EQ(size, 96);
    EXPECT_EQ(d.txtRepeat[0].text(), "");
}

}  // namespace
}  // namespace moltra::test
