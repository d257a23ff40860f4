// The WHICHRUN input files: the baseline populations, one "Pop" block each, and the populations of
// unknown origin in one block, as the user splits them.
#include "writers/writers.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/allele_codes.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

using namespace common;

void whichRun(Session& session) {
    const RawColumns layout = session.columns();
    dataset::popCount(session);
    const dataset::Selection answer = dataset::chooseTwoRoles(
        session,
        {"Population Identification for WHICHRUN", "Populations", "Baseline", "Unknown", "Select Populations"},
        runIdentifiers(session.data.runs));

    const RawTable& table = session.table;
    const PopulationMembers baseline(table, layout, answer.chosen);
    const PopulationMembers unknown(table, layout, answer.second);

    std::optional<LineWriter> baselineOut;
    std::unique_ptr<PopulationKey> key;
    if (!baseline.empty()) {
        baselineOut.emplace(common::outputPath(session, "-WHICHRUN-BASELINE.txt"));
        key = openKeyIfPopulations(session, layout, "WHICHRUN");
    }
    std::optional<LineWriter> unknownOut;
    if (!unknown.empty()) unknownOut.emplace(common::outputPath(session, "-WHICHRUN-UNKNOWN.txt"));

    const std::vector<std::string> names = locusNames(session, layout, Blanks::Underscore);
    if (baselineOut) {
        writeHeadLines(session, *baselineOut, names);
        writePopulationBlocks(session, layout, *baselineOut, key.get(), KeyRow::Last, kGenepopGenotype,
                              [&](std::int32_t row) { return baseline.holds(row); });
    }
    if (unknownOut) {
        writeHeadLines(session, *unknownOut, names);
        writeSingleBlock(session, layout, *unknownOut, [&](std::int32_t row) { return unknown.holds(row); });
    }

    if (baselineOut) baselineOut->close();
    if (key) key->close();
    if (unknownOut) unknownOut->close();
    if (baselineOut || unknownOut) tellRankedLoci(session, dataset::runAlleles(session), layout, "WHICHRUN", names);
}

}  // namespace moltra
