// The WHICHPARENTS input files: candidate parents with sex letters and
// offspring, each in a GENEPOP-like layout under one "Pop" line, as the
// parent/offspring answer asks.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "core/raw_data_spec.h"
#include "dataset/alleles.h"
#include "session/session.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_offspring_selection.h"

namespace moltra {

namespace {

enum class Record { Parent, Offspring };

// Title, locus names and "Pop", then one record per row and equal item of
// the block's cohort list.
void writeBlock(Session& session, LineWriter& out, const parentage::RowClasses& rows, bool parentList,
                Record record) {
    const RawColumns& layout = rows.layout();
    const RawTable& table = rows.table();
    common::writeHeadLines(session, out, common::locusNames(session, layout, common::Blanks::Underscore));
    out.line("Pop");
    common::GenotypeCodes codes(session.table, dataset::runAlleles(session), layout, common::kGenepopGenotype);
    std::string line;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!rows.takesPart(r)) continue;
        const int times = parentList ? rows.parentMatches(r) : rows.offspringMatches(r);
        for (int k = 0; k < times; ++k) {
            line.clear();
            common::appendLabel(line, table, layout, r, layout.rowNumber(r));
            if (record == Record::Parent) line += rows.sexLetterFemaleFirst(r);  // "U" without a sex column
            line += " , ";
            common::appendGenotypes(line, codes, layout, r);
            out.line(line);
        }
    }
}

}  // namespace

void whichParents(Session& session) {
    const ParentOffspring mode = session.run.parentOffspringOrBoth();
    const RawColumns layout = session.columns(parentage::kColumns);
    if (!common::columnsTicked(session,
                               {{mode != ParentOffspring::Both || layout.hasCohorts, common::noParentCohortColumn("WHICHPARENTS")}}))
        return;

    const std::vector<std::string> populations = parentage::choosePopulations(session, layout, "WHICHPARENTS");
    dataset::SexCodes sexes;
    if (mode != ParentOffspring::Offspring && layout.hasSex) sexes = parentage::chooseSexCodes(session, "WHICHPARENTS");

    parentage::CohortLists cohorts;
    if (mode == ParentOffspring::Both)
        cohorts = parentage::splitCohorts(session, "WHICHPARENTS");
    else if (mode == ParentOffspring::Parents)
        cohorts = parentage::chooseCohorts(session, "Parent Cohort Identification for WHICHPARENTS", "Parents");
    else
        cohorts = parentage::chooseCohorts(session, "Offspring Cohort Identification for WHICHPARENTS", "Offspring");
    const parentage::RowClasses rows(session, layout, populations, sexes, cohorts);

    std::optional<LineWriter> parents, offspring;
    if (mode != ParentOffspring::Offspring) parents.emplace(common::outputPath(session, "-WHICHPARENTS-PARENTS.txt"));
    if (mode != ParentOffspring::Parents) offspring.emplace(common::outputPath(session, "-WHICHPARENTS-OFFSPRING.txt"));

    if (mode == ParentOffspring::Parents) {
        writeBlock(session, *parents, rows, true, Record::Parent);
    } else if (mode == ParentOffspring::Offspring) {
        // The one list of the offspring chooser is its first.
        writeBlock(session, *offspring, rows, true, Record::Offspring);
    } else {
        // A file whose cohort list stays empty stays empty, without its head lines.
        if (!cohorts.parents.empty()) writeBlock(session, *parents, rows, true, Record::Parent);
        if (!cohorts.offspring.empty()) writeBlock(session, *offspring, rows, false, Record::Offspring);
    }

    if (parents) parents->close();
    if (offspring) offspring->close();
    common::tellRankedLoci(session, dataset::runAlleles(session), layout, "WHICHPARENTS",
                            common::locusNames(session, layout, common::Blanks::Underscore));
}

}  // namespace moltra
