#include "writers/effective_size/picked_blocks.h"

#include <functional>
#include <memory>
#include <vector>

#include "core/text_hash.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "dataset/cohort_match.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra::effective_size {

namespace {

// The rows of each picked population that pass the cohort pick, in table
// order, gathered in one pass over the table. A population picked twice
// shares one list and so gets its rows in both blocks.
common::TextMap<std::vector<std::int32_t>> rowsOfPicks(
    const RawTable& table, const RawColumns& layout, const std::vector<std::string>& picks,
    const std::function<bool(std::int32_t)>& cohortPicked) {
    common::TextMap<std::vector<std::int32_t>> rows;
    for (const std::string& pick : picks) rows.try_emplace(pick);
    for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
        if (table.isNull(row, layout.popColumn)) continue;
        auto it = rows.find(table.text(row, layout.popColumn));
        if (it == rows.end() || !cohortPicked(row)) continue;
        it->second.push_back(row);
    }
    return rows;
}

}  // namespace

void writePickedBlocks(Session& session, const PickedBlocks& format) {
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    const std::string program(format.program);
    LineWriter out(common::outputPath(session, format.suffix), LineWriter::Mode::Truncate,
                   LineWriter::Encoding::Windows1252, format.lineEnd);
    std::unique_ptr<common::PopulationKey> key = common::openKeyIfPopulations(session, layout, program);

    format.writeHead(session, layout, out);

    std::vector<std::string> picks;
    if (layout.hasPopulations) {
        dataset::popCount(session);
        picks = dataset::choosePopulations(session, "Population Selection for " + program).chosen;
    }

    const bool hasCohorts = layout.hasCohorts;
    const std::int32_t cohortColumn = layout.cohortColumn;
    dataset::CohortItems cohorts;
    if (hasCohorts) {
        cohorts = dataset::chooseCohortItems(session, "Cohort Identification for " + program,
                                             std::string(format.cohortAccept));
    }

    dataset::popCount(session);
    const RawTable& table = session.table;
    auto cohortPicked = [&](std::int32_t row) { return !hasCohorts || cohorts.contains(table, row, cohortColumn); };

    // Each block's rows: those of one picked population, or every row.
    std::vector<const std::vector<std::int32_t>*> blocks;
    common::TextMap<std::vector<std::int32_t>> byPopulation;
    std::vector<std::int32_t> everyRow;
    if (layout.hasPopulations) {
        byPopulation = rowsOfPicks(table, layout, picks, cohortPicked);
        for (const std::string& pick : picks) blocks.push_back(&byPopulation.find(pick)->second);
    } else {
        for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row)
            if (cohortPicked(row)) everyRow.push_back(row);
        blocks.push_back(&everyRow);
    }

    const PopulationRuns& runs = session.data.runs;
    const common::PopulationLookup lookup(table, layout, runs);
    common::GenotypeCodes codes(session.table, dataset::runAlleles(session), layout, common::kGenepopGenotype);
    std::string line;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        out.line("Pop");
        bool keyDue = false;
        if (key) {
            const std::int32_t k = lookup.runOf(picks[b]);
            if (k > 0 && format.keyLine == PickedBlocks::KeyLine::AtBlockStart)
                key->line(picks[b], runs.popStart[static_cast<std::size_t>(k)]);
            keyDue = k > 0 && format.keyLine == PickedBlocks::KeyLine::WithFirstWrittenRow;
        }
        std::int64_t written = 0;
        for (std::int32_t row : *blocks[b]) {
            if (keyDue) {
                key->line(picks[b], row);
                keyDue = false;
            }
            line.clear();
            format.appendStart(line, table, layout, row, ++written);
            common::appendGenotypes(line, codes, layout, row);
            out.line(line);
        }
    }

    out.close();
    if (key) key->close();
    common::tellRankedLoci(session, dataset::runAlleles(session), layout, program, common::locusNames(session, layout, common::Blanks::Keep));
}

}  // namespace moltra::effective_size
