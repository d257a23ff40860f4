#pragma once
// The selection road every parentage writer shares: the user picks the
// populations that take part, the sex codes that mean male and female, and
// the cohorts of the candidate parents and of the offspring; a walk over the
// data rows then classes each row with a RowClasses.
//
//   const RawColumns layout = session.columns(parentage::kColumns);
//   const auto populations = parentage::choosePopulations(session, layout, "CERVUS");  // option 3 only
//   const dataset::SexCodes sexes = parentage::chooseSexCodes(session, "CERVUS");
//   parentage::CohortLists cohorts = parentage::splitCohorts(session, "CERVUS");
//   parentage::RowClasses rows(session, layout, populations, sexes, cohorts);
//   for (std::int32_t r = rows.layout().firstRow; r <= rows.layout().lastRow; ++r) {
//       if (!rows.takesPart(r)) continue;
//       for (int k = rows.parentMatches(r); k > 0; --k) ...   // one per equal "Parents" item
//       if (rows.isFemale(r)) ...
//   }
//
// Every pick comes back to the writer, which hands it to RowClasses; a
// writer that asks no sex codes hands none. Each chooser unloads its
// dialog; the cohort lists are copied out when the user accepts, so the
// dialog is never left loaded for the next use.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/text_hash.h"
#include "dataset/choosers.h"
#include "dataset/cohort_match.h"
#include "writers/common/genepop_layout.h"
#include "core/raw_columns.h"

namespace moltra {
class Session;
class RawTable;
}  // namespace moltra

namespace moltra::parentage {

// The columns a parentage writer takes: with the heading, population and
// identifier ones, the cohort, death, sex and known-parent columns. The
// writer reads them once, before its first question, and hands them on.
inline constexpr unsigned kColumns =
    RawColumns::kCohorts | RawColumns::kDeaths | RawColumns::kSex | RawColumns::kParents;

// Population chooser "Population Selection for <word>": with option 3
// ticked, runs popCount, offers the population runs and returns the picks.
// Without option 3 it shows nothing and returns none (every data row then
// takes part).
std::vector<std::string> choosePopulations(Session& session, const RawColumns& layout, std::string_view word);

// Sex-code chooser "Sex Identification for <word>": runs getParents, offers
// the sex codes, and returns the "Male" picks and the "Female" picks.
dataset::SexCodes chooseSexCodes(Session& session, std::string_view word);

// The cohort lists the user accepted, with what the dialog offered (so that
// a cell matches the item the list showed for it, dataset::CohortItems).
struct CohortLists {
    std::vector<std::string> parents;    // lstParents: "Parents", or "Use" of a cohort chooser
    std::vector<std::string> offspring;  // lstOffspring: "Offspring"; empty for a cohort chooser
    std::vector<std::string> offered;    // cohortList 1..cohortNum as the dialog showed it
};

// Cohort split "Cohort Identification for <word>" (unless another caption is
// given): runs getCohorts and offers the cohorts with the two target lists
// "Parents" and "Offspring".
CohortLists splitCohorts(Session& session, std::string_view word);
CohortLists splitCohortsCaptioned(Session& session, const std::string& caption);

// Cohort chooser: runs getCohorts and offers the cohorts with one target
// list, labelled `chosenLabel` ("Use" unless a writer names it otherwise);
// the picks come back in `parents`.
CohortLists chooseCohorts(Session& session, const std::string& caption, const std::string& chosenLabel = "Use");

// The tests that class one data row, over the picks of the choosers: the
// chosen populations (`populations`, with option 3), the sex picks
// (`sexes`, with the sex option) and the cohort lists given. Built after the
// choosers have run; each test takes constant time. `layout` is the
// writer's, read with kColumns.
class RowClasses {
public:
    // Without cohort lists: no row is a parent-cohort or offspring row.
    RowClasses(Session& session, const RawColumns& layout, const std::vector<std::string>& populations,
               const dataset::SexCodes& sexes, const CohortLists& cohorts = {});

    const RawColumns& layout() const { return layout_; }
    const RawTable& table() const { return table_; }

    // Passes the population filter: every data row without option 3; with
    // it, a row whose population cell equals a chosen population.
    bool takesPart(std::int32_t row) const;

    // How many items of the "Parents" (or "Offspring") list equal the row's
    // cohort cell: 0 or 1 for distinct items; a cohort the dialog offered
    // twice and that stands twice in the list counts twice. Without a cohort
    // column every row belongs to the one cohort getCohorts offers ("0").
    int parentMatches(std::int32_t row) const { return matches(parents_, parentCounts_, parentSole_, row); }
    int offspringMatches(std::int32_t row) const { return matches(offspring_, offspringCounts_, offspringSole_, row); }
    bool isParentCohort(std::int32_t row) const { return parentMatches(row) > 0; }
    bool isOffspring(std::int32_t row) const { return offspringMatches(row) > 0; }

    // The row's sex cell is one of the "Male" picks or one of the "Female"
    // picks. A code picked into both lists
    // passes both tests; without a sex column neither passes. Every pick
    // counts, an empty one included (it matches an empty sex cell), so a
    // blank code moved into a list does not hide the codes after it.
    bool isMale(std::int32_t row) const { return sexIn(males_, row); }
    bool isFemale(std::int32_t row) const { return sexIn(females_, row); }
    // "F" for a female code (tested first), else "M" for a male code, else "U".
    char sexLetterFemaleFirst(std::int32_t row) const;
    // "M" for a male code (tested first), else "F" for a female code, else "U".
    char sexLetterMaleFirst(std::int32_t row) const;

private:
    int matches(const dataset::CohortItems& items, const std::vector<int>& counts, int sole, std::int32_t row) const;
    bool sexIn(const TextSet& picks, std::int32_t row) const;

    const RawTable& table_;
    RawColumns layout_;
    TextSet populations_;
    TextSet males_;
    TextSet females_;
    dataset::CohortItems parents_;
    dataset::CohortItems offspring_;
    // Per item, how many items of its list share its text.
    std::vector<int> parentCounts_;
    std::vector<int> offspringCounts_;
    // Without a cohort column: the items of each list that name the one
    // cohort every row belongs to.
    int parentSole_ = 0;
    int offspringSole_ = 0;
};

}  // namespace moltra::parentage
