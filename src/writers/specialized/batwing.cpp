// BATWING: a control file of keyword lines with a fresh seed, a data file of
// two allele lines per individual (repeat counts plus one, -1 missing) and a
// location file of each data line's population number.
#include "writers/writers.h"

#include <string>

#include "core/clock_seed.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/repeat_counts.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

void Batwing(Session& session) {
    const RawColumns layout = session.columns();
    const RawTable& table = session.table;
    // The control file names the other two, and BATWING's keyword scanner
    // ends a name at white space and at "(": the files are named with those
    // made "_".
    const std::string base = common::nameReadWhole(outputBaseName(session), common::NameReader::Keyword);
    LineWriter control(common::outputPathWithBase(session, base, "-BATWING-INPUT.txt"));
    LineWriter data(common::outputPathWithBase(session, base, "-BATWING-DATA.txt"));
    LineWriter location(common::outputPathWithBase(session, base, "-BATWING-LOCATION.txt"));
    dataset::popCount(session);
    const auto& runs = session.data.runs;

    dataset::RepeatCounts counts(table, dataset::runAlleles(session), layout.loci);
    common::RunCursor cursor(runs);
    std::string line, place;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        cursor.enter(r);
        place = " " + std::to_string(cursor.run()) + " ";
        for (int which = 0; which < 2; ++which) {
            line.clear();
            for (std::int32_t L = 1; L <= layout.loci; ++L) {
                if (L > 1) line.push_back('\t');
                const std::int32_t col = layout.alleleColumn(L) + which;
                if (table.isMissing(r, col))
                    line += "-1";
                else
                    line += std::to_string(static_cast<long long>(counts.wholeCount(L, r, col)) + 1);
            }
            location.line(place);
            data.line(line);
        }
    }

    control.put("#");
    for (std::int32_t k = 1; k <= runs.popNum; ++k)
        control.put(" Population ").put(static_cast<long long>(k)).put(": ").put(runs.popIDs[static_cast<std::size_t>(k)]);
    control.endLine();
    control.line("datafile: " + base + "-BATWING-DATA.txt");
    control.line("locationfile: " + base + "-BATWING-LOCATION.txt");
    control.line("sizemodel: 0");
    // BATWING's splitting model needs two populations or more, and then a
    // prior for the time of the oldest split and an exchangeable Dirichlet
    // prior for the populations' proportions, or its parameter check stops
    // the run. The split time gets a flat prior (the data bound it by the
    // tree's height), the proportions the flat Dirichlet (parameter 1); the
    // first number of a Dirichlet prior is the number of populations, which
    // BATWING counts from the location file itself.
    if (runs.popNum >= 2) {
        control.line("migmodel: 1").line("splitprior: uniform");
        control.put("propprior: dirichlet(").put(static_cast<long long>(runs.popNum)).put(",1)").endLine();
    } else {
        control.line("migmodel: 0");
    }
    control.line("warmup: 10000").line("samples: 100000");
    control.put("seed: ").put(static_cast<long long>(clockSeedBelow(10000))).endLine();
    control.line("picgap: 10000").line("thetaprior: uniform");
    control.line("#muprior: uniform(0.00005,0.005)").line("#Nprior: uniform(5,5000)");
    control.close();
    data.close();
    location.close();
}

}  // namespace moltra
