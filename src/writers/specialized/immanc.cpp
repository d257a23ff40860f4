// IMMANC: the BAYESASS layout, for two populations or more.
#include "writers/writers.h"

#include "core/output_file.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/guards.h"
#include "writers/common/output_names.h"
#include "writers/specialized/locus_lines.h"

namespace moltra {

void Immanc(Session& session) {
    dataset::popCount(session);
    if (!common::twoOrMore(session, session.data.runs.popNum, common::onePopulation("an IMMANC"), "Only 1 Population"))
        return;
    LineWriter out(common::outputPath(session, "-IMMANC.txt"));
    specialized::writeLocusLines(session, out, "000", "IMMANC");
    out.close();
}

}  // namespace moltra
