#pragma once
// The pedigree steps of the MCMCglmm writer: the pedigree table ordered by
// population run and cohort, its parent columns made consistent, and its
// pedigree records with a founder record for every parent outside it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/raw_columns.h"
#include "dataset/choosers.h"
#include "session/tables.h"
#include "writers/common/pedigree_table.h"

namespace moltra {
class Session;
}

namespace moltra::quantitative {

// A known-parent cell that names no parent: "", "0", "NA" or "-9999".
bool isNoParent(std::string_view cell);

// HerpopCount: the runs of equal population cells among the pedigree rows;
// without the population option one run "Pop1" over every pedigree row.
// They are the pedigree table's own, never the session's.
PopulationRuns herPopCount(const RawColumns& layout, const common::PedigreeTable& table);

// HerCohortSort: regroups the pedigree rows by cohort inside each of the
// pedigree table's population runs (herPopCount), rows of one cohort in
// their old order; blank cohort cells become "NULL". Returns the cohort
// list over the pedigree table.
CohortList herCohortSort(const RawColumns& layout, common::PedigreeTable& table, const PopulationRuns& runs);

// parentSwap: draws each parent into one column. A parent met in the
// known-parent-1 column is swapped into it where it stands second, and the
// parent so displaced moves to the second column in every row that holds
// it first. With the sex option, no-parent codes become "0" and parents
// are placed by the sex codes of the individuals they name (`sexes`, from
// chooseParentSexes): female codes first, as the known-parent-1 column holds
// the mother, male codes second. A negative parent is a RunFailure.
void parentSwap(const RawColumns& layout, common::PedigreeTable& table, const dataset::SexCodes& sexes);

struct PedigreeRecord {
    std::string id, parent1, parent2;
    bool founder = false;
};

// herGetID: one record per individual in table order, its parents or "NA",
// then one founder record (parents "NA") for every parent that is no
// individual of the table, in order of first mention.
std::vector<PedigreeRecord> herGetID(const common::PedigreeTable& table);

}  // namespace moltra::quantitative
