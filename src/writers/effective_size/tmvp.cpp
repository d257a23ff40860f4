// TMVP: per locus, the number of temporal samples and of alleles, then for
// each sample, most recent first, its time back from the most recent one
// and its allele counts; and a fixed state file.
#include "writers/writers.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/output_file.h"
#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/allele_tally.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/number_pattern.h"
#include "writers/common/output_names.h"
#include "writers/effective_size/cohort_samples.h"

namespace moltra {

void TMVP(Session& session) {
    if (!effective_size::prepareCohortSamples(session, "TMVP")) return;
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    const RawTable& table = session.table;
    const auto& cohorts = session.data.cohorts;
    const std::int32_t samples = cohorts.cohortNum;
    const std::int32_t cohortCol = layout.cohortColumn;

    LineWriter out(common::outputPath(session, "-TMVP.txt"));
    LineWriter state(common::outputPath(session, "-TMVP-STATE.txt"));

    // Counted in one pass over each sample's block; the time of a sample is
    // the distance of its first row's cohort from the most recent cohort.
    const AlleleTable& alleles = dataset::runAlleles(session);
    common::ListedAlleles listed(table, alleles, layout.loci, layout.firstAllele);
    std::vector<common::AlleleTally> tallies(static_cast<std::size_t>(samples) + 1, common::AlleleTally(listed));
    std::vector<std::string> times(static_cast<std::size_t>(samples) + 1);
    const double recent = cohorts.cohortList[static_cast<std::size_t>(samples)].value;
    for (std::int32_t c = 1; c <= samples; ++c) {
        const auto i = static_cast<std::size_t>(c);
        for (std::int32_t r = cohorts.cohortStart[i]; r <= cohorts.cohortEnd[i]; ++r) tallies[i].add(r);
        const auto first = parseNumber(table.text(cohorts.cohortStart[i], cohortCol));
        if (!first)
            throw RunFailure(RunFailure::Kind::NotANumber, "The cohort in row " + std::to_string(table.sourceRow(cohorts.cohortStart[i])) +
                                                               " is not a number.");
        times[i] = common::patterned(std::fabs(*first - recent), "0.0");
    }

    out.line(common::lociAsTyped(session)).line();
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        out.put(static_cast<long long>(samples)).endLine();
        out.put(static_cast<long long>(alleles.alleleNum[static_cast<std::size_t>(L)])).endLine();
        for (std::int32_t c = samples; c >= 1; --c) {
            out.line(times[static_cast<std::size_t>(c)]);
            out.line(tallies[static_cast<std::size_t>(c)].countLine(L));
        }
        out.line();
    }
    state.line("0 0 1000 0 2 1000");
    out.close();
    state.close();
    dataset::popSort(session);
}

}  // namespace moltra
