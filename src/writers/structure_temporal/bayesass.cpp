#include "writers/structure_temporal/bayesass.h"

#include "core/output_file.h"
#include "dataset/populations.h"
#include "formats/output_names.h"
#include "writers/structure_temporal/locus_lines.h"

namespace moltra {

void Bayesass(Session& session) {
    LineWriter out(outputPath(session, "-BAYESASS.txt"));
    dataset::popCount(session);
    structure::writeLocusLines(session, out);
    out.close();
}

}  // namespace moltra
