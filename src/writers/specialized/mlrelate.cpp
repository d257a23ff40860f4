// The ML-RELATE input file: the individuals of the chosen populations (all
// of them when there is only one) under a single "Pop" of GENEPOP layout.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <vector>

#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

void MLRelate(Session& session) {
    using namespace common;
    dataset::popCount(session);
    const RawColumns layout = session.columns();

    // With a single population there is nothing to choose: every row goes in.
    std::optional<PopulationMembers> chosen;
    if (session.data.runs.popNum >= 2)
        chosen.emplace(session.table, layout,
                       dataset::choosePopulations(session, "Population Selection for ML-RELATE").chosen);

    LineWriter out(common::outputPath(session, "-ML-RELATE.txt"));
    const std::vector<std::string> names = locusNames(session, layout, Blanks::Underscore);
    writeHeadLines(session, out, names);
    writeSingleBlock(session, layout, out, [&](std::int32_t row) { return !chosen || chosen->holds(row); });
    out.close();
    tellRankedLoci(session, dataset::runAlleles(session), layout, "ML-RELATE", names);
}

}  // namespace moltra
