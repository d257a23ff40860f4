// MSVAR: for one population, the alleles present at every locus with their
// copy counts and sizes in repeat units, and a parameter file with a fresh
// seed and one mutation weight per locus.
#include "writers/writers.h"

#include <cmath>
#include <string>

#include "core/allele_codes.h"
#include "core/clock_seed.h"
#include "core/numbers.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/repeat_counts.h"
#include "session/session.h"
#include "writers/common/allele_tally.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/number_pattern.h"
#include "writers/common/output_names.h"
#include "writers/specialized/exact_pick.h"

namespace moltra {

void Msvar(Session& session) {
    const RawColumns layout = session.columns();
    const RawTable& table = session.table;
    LineWriter data(common::outputPath(session, "-MSVAR.txt"));
    LineWriter parameters(common::outputPath(session, "-MSVAR-PARAMETERS.txt"));
    dataset::popCount(session);
    const auto& runs = session.data.runs;

    std::string population;
    const bool oneOfMany = runs.popNum > 1;
    if (oneOfMany)
        population = specialized::pickExactly(session, {"Select 1 Population For MSVAR", 1, "Please select one population.",
                                                      "MSVAR Requires 1 Population"})
                         .front();

    const AlleleTable& alleles = dataset::runAlleles(session);
    common::ListedAlleles listed(table, alleles, layout.loci, layout.firstAllele);
    common::AlleleTally copies(listed);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r)
        if (!oneOfMany || (!table.isNull(r, layout.popColumn) && table.text(r, layout.popColumn) == population))
            copies.add(r);

    // Sizes count from the locus's smallest listed allele, present or not.
    dataset::RepeatCounts counts(table, alleles, layout.loci);
    data.line(common::lociAsTyped(session));
    std::string copyLine, sizeLine;
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        long long present = 0;
        copyLine.clear();
        sizeLine.clear();
        for (std::int32_t a = 1; a <= listed.listed(L); ++a) {
            const std::int64_t n = copies.copies(L, a);
            if (n == 0) continue;
            if (present++ > 0) {
                copyLine.push_back(' ');
                sizeLine.push_back(' ');
            }
            copyLine += std::to_string(n);
            const double size = counts.countOf(L, wholeAlleleValue(alleles.allele(L, a)).value_or(0));
            sizeLine += std::to_string(static_cast<long long>(wholeNumber(size)) + 1);
        }
        data.put(present).endLine();
        data.line(copyLine).line(sizeLine);
    }

    parameters.put(static_cast<long long>(clockSeedBelow(100000000))).endLine();
    std::string weights;
    for (std::int32_t L = 1; L <= layout.loci; ++L) weights += L > 1 ? " 1.0" : "1.0";
    parameters.line(weights);
    for (const char* fixed : {"0.05 1.0", "0 0 0", "-6 1", "-4 0", "-2 1", "0", "20000", "10000"})
        parameters.line(fixed);
    parameters.line(common::patterned(1.0 / std::sqrt(static_cast<double>(layout.loci)), "0.##"));
    data.close();
    parameters.close();
}

}  // namespace moltra
