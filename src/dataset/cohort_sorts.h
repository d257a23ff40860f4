#pragma once
// Regrouping the data rows by cohort.
namespace moltra {
class Session;
}

namespace moltra::dataset {

// Inside each population run (popCount first), regroups the rows by cohort
// in the order of the cohort list build (numbers written as text in text
// order, then the other values), rows of one cohort in their old order.
// Blank cohort cells become "NULL". Leaves that list in cohortList and
// cohortNum. Without a cohort column: no row moves and cohortNum is 1.
void cohortSort(Session& session);

// Regroups all data rows by cohort taken as a number (each entry's value
// held in single precision, its text telling every cohort apart, as
// CohortEntry::number shows it), cohorts ascending, rows of one cohort in their old order, and records
// each cohort's block in cohortStart/cohortEnd. A cohort cell that does not
// read as a number ends the run before any row moves.
void cohortSort2(Session& session);

}  // namespace moltra::dataset
