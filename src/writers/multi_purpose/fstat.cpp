// FSTAT: a tab-separated data file with a four-number header, the locus
// names and one line per individual (population number, six-digit
// genotypes), and with a population column a ".lab" key of the population
// numbers.
#include "writers/writers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

void Fstat(Session& session) {
    const RawColumns layout = session.columns();
    const std::string lociText = common::lociAsTyped(session);
    const RawTable& table = session.table;
    LineWriter data(common::outputPath(session, "-FSTAT.dat"));
    std::optional<common::CompanionTable> key;  // FSTAT's .lab file has no heading
    if (layout.hasPopulations) key.emplace(common::outputPath(session, "-FSTAT-POPULATION NAMES.lab"));

    dataset::popCount(session);
    const auto& runs = session.data.runs;

    // FSTAT reads three digits per allele and codes up to 999: a locus with
    // a larger allele is written by rank (GenotypeCodes), and the header's
    // largest code is the largest one written.
    const AlleleTable& alleles = dataset::runAlleles(session);
    const common::RankedLoci ranks(table, alleles, layout.loci);
    // The locus count as the user typed it; FSTAT's last header number is
    // the digits per allele.
    data.put(static_cast<long long>(runs.popNum)).put('\t').put(lociText).put('\t');
    data.put(static_cast<long long>(ranks.largestCode(alleles.maxAllele))).put("\t3").endLine();
    const auto names = common::locusNames(session, layout, common::Blanks::Keep);
    for (std::int32_t L = 1; L <= layout.loci; ++L) data.line(names[static_cast<std::size_t>(L - 1)]);

    if (key && runs.popNum >= 1) common::keyLine(*key, runs, 1);
    common::RunCursor cursor(runs);
    // FSTAT takes a locus with one allele missing as wholly missing: "0".
    common::GenotypeCodes codes(session.table, alleles, layout, common::typedPair("0"));
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (cursor.enter(r) && key) common::keyLine(*key, runs, cursor.run());
        std::string& line = data.openLine();
        line += std::to_string(cursor.run());
        common::appendGenotypes(line, codes, layout, r, '\t');
        data.closeLine();
    }
    data.close();
    if (key) key->close();
    ranks.tell(session, "FSTAT", names);
}

}  // namespace moltra
