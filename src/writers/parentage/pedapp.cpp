// PEDAPP: one TAB-separated line per chosen individual with its genotype,
// its age counted back from the latest cohort of the table and, with a sex
// column, its sex code; with an individual column an ID table of line
// numbers.
#include "writers/writers.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "core/allele_codes.h"
#include "core/numbers.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_offspring_selection.h"
#include "writers/parentage/progeny_common.h"

namespace moltra {

namespace {

// The empty text, a cell never filled, a null, or the mark "NULL" that a
// cohort listing leaves in blank cohort cells.
bool blankCohort(const RawTable& table, std::int32_t row, std::int32_t col) {
    return table.isNull(row, col) || table.isBlank(row, col) || table.equals(row, col, "NULL");
}

// Ages need numbers: every cohort cell must be blank or numeric, whether or
// not its row will be chosen.
bool cohortsAreNumeric(Session& session, const RawColumns& layout) {
    if (!layout.hasCohorts) return false;
    const RawTable& table = session.table;
    common::CellNumbers numbers(table);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r)
        if (!blankCohort(table, r, layout.cohortColumn) && !numbers.value(r, layout.cohortColumn)) return false;
    return true;
}

// The decimals a number needs to be written exactly (at most 15): 1 for
// 2000.1, 0 for 1998.
int decimalsOf(double value) {
    char buffer[400];
    for (int k = 0; k < 15; ++k) {
        std::snprintf(buffer, sizeof buffer, "%.*f", k, value);
        if (parseNumber(buffer) == value) return k;
    }
    return 15;
}

// The age of a cohort counted back from the latest one: the exact decimal
// difference (2000.1 - 1998.5 is 1.6, not the 1.5999999... of binary
// arithmetic).
std::string age(double latest, double cohort) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(decimalsOf(latest), decimalsOf(cohort)), latest - cohort);
    return doubleForm(parseNumber(buffer).value_or(0.0) + 0.0);
}

}  // namespace

void PedApp(Session& session) {
    const RawColumns layout = session.columns(parentage::kColumns);
    if (!common::columnsTicked(session,
                               {{cohortsAreNumeric(session, layout),
                                 "A PEDAPP input file cannot be created because it requires numerical (e.g. birth "
                                 "year) cohort data to calculate individual ages."}},
                               "No Cohort Data"))
        return;
    const std::vector<std::string> populations = parentage::choosePopulations(session, layout, "PEDAPP");
    const parentage::CohortLists cohorts = parentage::chooseCohorts(session, "Cohort Selection for PEDAPP");
    // The latest cohort of the whole table, chosen or not; numbers sort
    // after texts.
    const CohortList& list = session.data.cohorts;
    std::optional<double> latest;
    if (list.cohortNum >= 1 && list.cohortList[static_cast<std::size_t>(list.cohortNum)].isNumber())
        latest = list.cohortList[static_cast<std::size_t>(list.cohortNum)].value;

    LineWriter out(common::outputPath(session, "-PEDAPP.txt"));
    std::optional<common::CompanionTable> ids;
    if (layout.hasIdentifiers)
        ids.emplace(common::outputPath(session, "-PEDAPP-ID TABLE.txt"), common::rawIdHeading("PEDAPP"));

    const RawTable& table = session.table;
    const parentage::RowClasses rows(session, layout, populations, {}, cohorts);
    common::CellNumbers numbers(table);
    common::MissingCodeRanks ranks(session.table, dataset::runAlleles(session), layout, "0");
    std::string line;
    long long written = 0;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!rows.takesPart(r) || !rows.isParentCohort(r)) continue;
        line.clear();
        for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
            const std::int32_t col = layout.alleleColumn(locus);
            if (locus > 1) line += '\t';
            // PEDAPP reads a locus with one allele missing as wholly missing.
            if (table.isMissing(r, col) || table.isMissing(r, col + 1)) {
                line += "0\t0";
            } else {
                line += ranks.code(r, col, alleleText(table, r, col));
                line += '\t';
                line += ranks.code(r, col + 1, alleleText(table, r, col + 1));
            }
        }
        line += '\t';
        if (blankCohort(table, r, layout.cohortColumn))
            line += "999";
        else
            line += age(latest.value_or(0), numbers.value(r, layout.cohortColumn).value_or(0));
        if (layout.hasSex) {
            line += '\t';
            line += table.text(r, layout.sexColumn);
        }
        out.line(line);
        if (ids) ids->line(table.text(r, layout.idColumn), ++written);
    }
    out.close();
    if (ids) ids->close();
    ranks.tell(session, "PEDAPP", common::locusNames(session, layout, common::Blanks::Keep));
}

}  // namespace moltra
