// SALMONNB: an FSTAT-like genotype file with the temporal sample in place
// of the population, and an age file of the sample values and weights.
#include "writers/writers.h"

#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/number_pattern.h"
#include "writers/common/output_names.h"
#include "writers/effective_size/cohort_samples.h"

namespace moltra {

void salmonNB(Session& session) {
    if (!effective_size::prepareCohortSamples(session, "SALMONNB")) return;
    const RawColumns layout = session.columns();
    const RawTable& table = session.table;
    const auto& cohorts = session.data.cohorts;
    const std::int32_t samples = cohorts.cohortNum;

    LineWriter data(common::outputPath(session, "-SALMONNB.dat"));
    LineWriter age(common::outputPath(session, "-SALMONNB-AGE.txt"));

    data.put(static_cast<long long>(samples)).put('\t').put(common::lociAsTyped(session)).put('\t');
    // Three digits per allele, as FSTAT: a locus with an allele above 999 is
    // written by rank, and the header's largest code is the largest written.
    const AlleleTable& alleles = dataset::runAlleles(session);
    const common::RankedLoci ranks(table, alleles, layout.loci);
    data.put(static_cast<long long>(ranks.largestCode(alleles.maxAllele))).put("\t3").endLine();
    const std::vector<std::string> names = common::locusNames(session, layout, common::Blanks::Keep);
    for (const std::string& name : names) data.line(name);
    std::int32_t c = 1;
    // A locus with an allele missing is "0"; otherwise both alleles as
    // three-character codes run together.
    common::GenotypeCodes codes(session.table, alleles, layout, common::typedPair("0"));
    std::string line;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (c < samples && r > cohorts.cohortEnd[static_cast<std::size_t>(c)]) ++c;
        line = std::to_string(c);
        common::appendGenotypes(line, codes, layout, r, '\t');
        data.line(line);
    }

    for (std::int32_t i = 1; i <= samples; ++i)
        age.line(printForm(cohorts.cohortList[static_cast<std::size_t>(i)].value));
    const std::string weight = common::patterned(1.0 / samples, "0.0####");
    for (std::int32_t i = 1; i <= samples; ++i) age.put(static_cast<long long>(i)).put(' ').line(weight);
    data.close();
    age.close();
    ranks.tell(session, "SALMONNB", names);
    dataset::popSort(session);
}

}  // namespace moltra
