// FAMOZ: allele frequencies over the whole table, then the candidate
// parents and the offspring of the chosen populations in allele index
// codes; with an individual column an ID table of record numbers.
#include "writers/writers.h"

#include <optional>
#include <string>

#include "core/output_file.h"
#include "dataset/alleles.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_offspring_selection.h"
#include "writers/parentage/parent_progeny_records.h"
#include "writers/parentage/progeny_common.h"

namespace moltra {

namespace {

// A record: its number in the block, then TAB and the allele index code of
// each allele cell, "-5" for a missing one and 0 for one the list lacks.
void writeRecord(LineWriter& out, std::string& line, parentage::AlleleCopies& alleles, const RawColumns& layout,
                 std::int32_t row, long long number) {
    line = std::to_string(number);
    for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
        const std::int32_t col = layout.alleleColumn(locus);
        for (std::int32_t c = col; c <= col + 1; ++c) {
            const std::int32_t position = alleles.position(locus, row, c);
            line += '\t';
            line += position == parentage::AlleleCopies::kNoCopy ? "-5" : std::to_string(position);
        }
    }
    out.line(line);
}

}  // namespace

void Famoz(Session& session) {
    if (session.run.parentOffspringOrBoth() != ParentOffspring::Both) {
        refuse(session,
                        "A FAMOZ input file cannot be created because both parental and offspring data must be "
                        "present in the same source.");
        return;
    }
    const RawColumns layout = session.columns(parentage::kColumns);
    if (!common::columnsTicked(session, {{layout.hasCohorts, common::noCohortsDefiningParents("A FAMOZ")}},
                               "No Cohort Data"))
        return;
    const std::vector<std::string> populations = parentage::choosePopulations(session, layout, "FAMOZ");

    const std::string stem = common::blanksToUnderscores(outputBaseName(session));
    LineWriter out(common::outputPathWithBase(session, stem, "-FAMOZ.txt"));
    out.line(common::lociAsTyped(session));
    std::optional<common::CompanionTable> ids;
    if (layout.hasIdentifiers)
        ids.emplace(common::outputPathWithBase(session, stem, "-FAMOZ-ID TABLE.txt"), common::rawIdHeading("FAMOZ"));

    // The frequencies come from every data row, whatever the choices.
    parentage::AlleleCopies alleles(session, layout);
    // FAMOZ stops unless a locus's frequencies sum to 1: they are taken
    // over the listed alleles, and a locus with none typed is named to the user.
    for (std::int32_t k = 1; k <= layout.loci; ++k) {
        out.put(static_cast<long long>(alleles.alleles(k)));
        for (std::int32_t j = 1; j <= alleles.alleles(k); ++j)
            out.put(' ').put(parentage::fixedDecimals(alleles.listedFrequency(k, j), 10));
        out.endLine();
    }
    parentage::warnUntypedLoci(session, layout, alleles, "FAMOZ");

    const parentage::CohortLists cohorts = parentage::splitCohorts(session, "FAMOZ");
    const parentage::RowClasses rows(session, layout, populations, {}, cohorts);
    const RawTable& table = session.table;
    long long parents = 0, offspring = 0;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!rows.takesPart(r)) continue;
        parents += rows.isParentCohort(r) ? 1 : 0;
        offspring += rows.isOffspring(r) ? 1 : 0;
    }
    out.put(parents).put('\t').put(offspring).endLine();

    // The parents' block, then the offspring's, each numbered from 1; the
    // ID table marks the change of block with an empty line too.
    std::string line;
    for (bool parentBlock : {true, false}) {
        if (!parentBlock && ids) ids->emptyLine();
        long long number = 0;
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
            if (!rows.takesPart(r) || !(parentBlock ? rows.isParentCohort(r) : rows.isOffspring(r))) continue;
            writeRecord(out, line, alleles, layout, r, ++number);
            if (ids) ids->line(table.text(r, layout.idColumn), number);
        }
        out.line();
    }
    out.close();
    if (ids) ids->close();
}

}  // namespace moltra
