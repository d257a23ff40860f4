// The GONE input file: temporal samples in GENEPOP layout, one "Pop" block
// per chosen cohort in the order the user arranges them (oldest first),
// keeping only the rows of the chosen populations.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "dataset/cohort_match.h"
#include "dataset/cohorts.h"
#include "dataset/populations.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

using namespace common;

// The cohorts in the order the user arranged them, at least two; nothing
// when the user gives up.
std::optional<std::vector<std::string>> chooseCohortOrder(Session& session, const std::vector<std::string>& offered) {
    inform(session, "GONE Cohort Order",
           "On the succeeding form, please arrange selected cohorts in chronological order from oldest to most "
           "recent");
    for (;;) {
        std::vector<std::string> chosen = dataset::chooseCohorts(session, "Cohort Selection for GONe", offered).chosen;
        if (chosen.size() >= 2) return chosen;
        const ui::MsgAnswer again = session.host().msgBox(
            "There must be at least two cohort (temporal) samples selected in order to create a GONE input "
            "file.\r\rDo you wish to reselect cohorts?",
            ui::MsgButtons::YesNo, ui::MsgIcon::Information, "Only 1 Cohort Sample Selected");
        if (again != ui::MsgAnswer::Yes) return std::nullopt;
    }
}

}  // namespace

void GONe(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    if (!common::columnsTicked(session, {{layout.hasCohorts, common::noTemporalColumn("a GONE")}},
                               "No Cohort/Birth Information"))
        return;
    dataset::cohortCount(session);
    const CohortList& cohorts = session.data.cohorts;
    if (!common::twoOrMore(session, cohorts.cohortTotal, common::oneCohortSample("a GONE"), "Only 1 Cohort Sample")) return;
    dataset::popCount(session);
    const std::int32_t cohortColumn = layout.cohortColumn;

    std::vector<std::string> populations;
    if (layout.hasPopulations) {
        populations = dataset::choosePopulations(session, "Population Selection for GONe").chosen;
    }

    const std::vector<std::string> offered = dataset::cohortTexts(cohorts, cohorts.cohortTotal);
    const std::optional<std::vector<std::string>> order = chooseCohortOrder(session, offered);
    if (!order) return;

    // Each row lands in the block of the cohort it matches, found in one
    // pass; the chosen cohorts are distinct, so no row is written twice.
    const RawTable& table = session.table;
    const dataset::CohortItems items(*order, offered);
    const PopulationMembers members(table, layout, populations);
    std::vector<std::vector<std::int32_t>> blocks(order->size());
    for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
        const int block = items.find(table, row, cohortColumn);
        if (block >= 0 && members.holds(row)) blocks[static_cast<std::size_t>(block)].push_back(row);
    }

    LineWriter out(common::outputPath(session, "-GONE.txt"));
    const std::vector<std::string> names = locusNames(session, layout, Blanks::Underscore);
    writeHeadLines(session, out, names);
    // Labels count the individuals written, across all blocks.
    std::int64_t written = 0;
    GenotypeCodes codes(session.table, dataset::runAlleles(session), layout, kGenepopGenotype);
    std::string line;
    for (const std::vector<std::int32_t>& block : blocks) {
        out.line("Pop");
        for (std::int32_t row : block) {
            line.clear();
            appendIndividual(line, table, layout, row, ++written, codes);
            out.line(line);
        }
    }
    out.close();
    tellRankedLoci(session, dataset::runAlleles(session), layout, "GONE", names);
}

}  // namespace moltra
