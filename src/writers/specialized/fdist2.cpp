// FDIST2: a zero, the number of populations and of loci, then per locus the
// number of its alleles and one line of allele counts per population.
#include "writers/writers.h"

#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/guards.h"
#include "writers/common/locus_counts.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

void Fdist2(Session& session) {
    const RawColumns layout = session.columns();
    if (!common::columnsTicked(session,
                               {{layout.hasPopulations,
                                 "To create an FDIST2 input file, you must specify a column containing population "
                                 "identification information."}},
                               "No Population ID Information"))
        return;
    dataset::popCount(session);
    const auto& runs = session.data.runs;
    if (!common::twoOrMore(session, runs.popNum, common::onePopulation("an FDIST2"), "Only 1 population")) return;

    LineWriter out(common::outputPath(session, "-FDIST2.txt"));
    out.line("0").put(static_cast<long long>(runs.popNum)).endLine();
    out.line(common::lociAsTyped(session)).line();

    common::ListedAlleles listed(session.table, dataset::runAlleles(session), layout.loci, layout.firstAllele);
    common::LocusCounts counts(listed);
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        out.put(static_cast<long long>(listed.listed(L))).endLine();
        for (std::int32_t p = 1; p <= runs.popNum; ++p) {
            counts.start(L);
            counts.addRows(runs.popStart[static_cast<std::size_t>(p)], runs.popEnd[static_cast<std::size_t>(p)]);
            out.line(counts.line());
        }
        out.line();
    }
    out.close();
}

}  // namespace moltra
