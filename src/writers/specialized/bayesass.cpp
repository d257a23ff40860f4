// BAYESASS: one line per locus and individual, grouped by locus.
#include "writers/writers.h"

#include "core/output_file.h"
#include "dataset/populations.h"
#include "writers/common/output_names.h"
#include "writers/specialized/locus_lines.h"

namespace moltra {

void Bayesass(Session& session) {
    LineWriter out(common::outputPath(session, "-BAYESASS.txt"));
    dataset::popCount(session);
    // BA3 reads an allele as missing only when its text is "0" ("000" would
    // be one more allele, and a missing genotype a homozygote of it).
    specialized::writeLocusLines(session, out, "0", "BAYESASS");
    out.close();
}

}  // namespace moltra
