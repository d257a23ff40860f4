// The NEESTIMATOR input files: one GENEPOP file per cohort, each a sample
// of its own. Leaves the rows sorted by cohort, then regrouped by
// population, for every later writer of the run.
#include "writers/effective_size/neestimator.h"
#include "writers/common/guards.h"
#include "writers/writers.h"

#include <string>
#include <vector>

#include "dataset/alleles.h"
#include "dataset/cohort_sorts.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

using namespace common;

// NeEstimator 2 reads each cohort's file as a GENEPOP file of its own: the
// first line is a title, the locus names run up to the "Pop" line that opens
// the one sample, and a file without them is refused.
void writeHead(Session& session, LineWriter& out, const std::vector<std::string>& locusNames) {
    out.put("#Data from the file ")
        .put(outputBaseName(session))
        .line("     In the 'Data Format' tab enter 'Genepop', '000000', '1', 'Space', and check 'Individual labels'.");
    writeLocusNameLine(out, locusNames);
    out.line("Pop");
}

}  // namespace

namespace effective_size {
std::string cohortFilePart(std::string_view cohort) { return fileNamePart(cohort); }
}  // namespace effective_size

void NeEstimator(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    if (!common::columnsTicked(session, {{layout.hasCohorts, common::noTemporalColumn("an NEESTIMATOR")}},
                               "No Cohort/Birth Information"))
        return;
    const std::int32_t cohortColumn = layout.cohortColumn;
    dataset::cohortSort2(session);

    // One file per cohort: the sort has put each cohort's rows in one block,
    // whatever spelling its cells use ("2000", "2000.0"), and the file takes
    // the name of the block's first cell, so no file is opened twice.
    const RawTable& table = session.table;
    const CohortList& cohorts = session.data.cohorts;
    GenotypeCodes codes(session.table, dataset::runAlleles(session), layout, kTypedGenotype);
    const std::vector<std::string> names = locusNames(session, layout, Blanks::Underscore);
    std::string line;
    FileNameParts fileParts;
    for (std::int32_t k = 1; k <= cohorts.cohortNum; ++k) {
        const std::int32_t first = cohorts.cohortStart[static_cast<std::size_t>(k)];
        const std::int32_t last = cohorts.cohortEnd[static_cast<std::size_t>(k)];
        LineWriter out(
            common::outputPath(session, "-NEESTIMATOR-" + fileParts.of(table.text(first, cohortColumn)) + ".txt"));
        writeHead(session, out, names);
        for (std::int32_t row = first; row <= last; ++row) {
            line.clear();
            // A locus with one allele missing is wholly missing; every
            // allele keeps three characters, an empty one included.
            appendIndividual(line, table, layout, row, layout.rowNumber(row), codes);
            out.line(line);
        }
        out.close();
    }
    tellRankedLoci(session, dataset::runAlleles(session), layout, "NEESTIMATOR", locusNames(session, layout, Blanks::Keep));

    dataset::popSort(session);
}

}  // namespace moltra
