// NEWHYBRIDS: keyword lines, then one line per individual under a running
// number with three-digit alleles ("-1" for both alleles of a locus that
// lacks one), and an ID table of the running numbers.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

void Newhybrids(Session& session) {
    const RawColumns layout = session.columns();
    const RawTable& table = session.table;
    LineWriter out(common::outputPath(session, "-NEWHYBRIDS.txt"));
    std::optional<common::CompanionTable> ids;
    if (layout.hasIdentifiers)
        ids.emplace(common::outputPath(session, "-NEWHYBRIDS-ID TABLE.txt"), common::rawIdHeading("NEWHYBRIDS"));
    out.put("NumIndivs\t").put(static_cast<long long>(common::dataRowCount(layout))).endLine();
    out.put("NumLoci\t").line(common::lociAsTyped(session));
    out.line("Digits\t3").line("Format\tNonLumped");
    out.put("LocusNames");
    const std::vector<std::string> names = common::locusNames(session, layout, common::Blanks::Underscore);
    for (const std::string& name : names) out.put('\t').put(name);
    out.endLine();

    // Three digits per allele, a TAB between them (NewHybrids reads the
    // NonLumped alleles as numbers split at white space, so a longer allele
    // is written whole); a locus lacking either allele is "-1" twice.
    // NewHybrids takes any allele of 0 or less for a missing one, so a locus
    // with an allele 0 is written by rank.
    common::GenotypeCodes codes(session.table, dataset::runAlleles(session), layout, {AlleleForm::Right3OrWhole, "000", "\t", "-1\t-1"});
    std::string line;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        const std::int64_t number = layout.rowNumber(r);
        line = std::to_string(number);
        common::appendGenotypes(line, codes, layout, r, '\t');
        line.push_back('\t');
        out.line(line);
        if (ids) ids->line(table.text(r, layout.idColumn), number);
    }
    out.close();
    if (ids) ids->close();
    codes.tell(session, "NEWHYBRIDS", names);
}

}  // namespace moltra
