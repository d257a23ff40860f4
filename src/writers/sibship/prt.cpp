// PRT: one tab-separated line per chosen individual (its allele pairs, its
// number and its population's number), with a population ID table and an
// individual ID table that key those numbers to the names in the data.
#include "writers/writers.h"

#include <optional>

#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/sibship/sibship_frame.h"

namespace moltra {

namespace {

void keyLine(common::CompanionTable& out, std::string& line, std::string_view name, long long number) {
    line.clear();
    sibship::appendText(line, name);
    out.line(line, number);
}

}  // namespace

void PRT(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    const RawTable& table = session.table;
    LineWriter data(common::outputPath(session, "-PRT.txt"));

    std::optional<common::CompanionTable> popTable;
    std::vector<std::string> pops;
    if (layout.hasPopulations) {
        popTable.emplace(common::outputPath(session, "-PRT-POPULATION ID TABLE.txt"), "POP ID\tPRT ID");
        pops = sibship::choosePopulations(session, "Population Selection for PRT");
    }
    std::optional<common::CompanionTable> indTable;
    if (layout.hasIdentifiers)
        indTable.emplace(common::outputPath(session, "-PRT-INDIVIDUAL ID TABLE.txt"), common::rawIdHeading("PRT"));
    std::optional<dataset::CohortItems> cohorts;
    if (layout.hasCohorts) cohorts = dataset::chooseCohortItems(session, "Cohort Selection for PRT");

    const sibship::RowFilter filter(table, layout, pops, std::move(cohorts));
    long long population = 0;
    long long individual = 0;
    AlleleCodes codes(table, AlleleForm::AsIs, std::nullopt);
    common::MissingCodeRanks ranks(session.table, dataset::runAlleles(session), layout, "0");
    std::string line;
    for (const sibship::Block& block : filter.blocks()) {
        // Every chosen population is numbered and keyed, even one whose rows
        // the cohort filter leaves out, so later numbers never move up.
        ++population;
        if (popTable) keyLine(*popTable, line, block.population, population);
        for (std::int32_t row : block.rows) {
            line.clear();
            for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
                if (locus > 1) line += '\t';
                // PRT takes a locus with either allele missing as wholly missing.
                sibship::appendGenotype(line, codes, row, layout.alleleColumn(locus), '\t', "0",
                                        sibship::Missing::WholeLocus, &ranks);
            }
            ++individual;
            line += '\t';
            line += std::to_string(individual);
            line += '\t';
            line += std::to_string(population);
            data.line(line);
            if (indTable) keyLine(*indTable, line, table.text(row, layout.idColumn), individual);
        }
    }

    data.close();
    if (popTable) popTable->close();
    if (indTable) indTable->close();
    ranks.tell(session, "PRT", common::locusNames(session, layout, common::Blanks::Keep));
}

}  // namespace moltra
