#include "writers/specialized/locus_lines.h"

#include <string>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"

namespace moltra::specialized {

void writeLocusLines(Session& session, LineWriter& out, std::string_view missing, std::string_view program) {
    const RawColumns layout = session.columns();
    const RawTable& table = session.table;
    const auto& runs = session.data.runs;

    // The individual and population fields of every row, worked out once
    // rather than once per locus.
    std::vector<std::string> heads;
    heads.reserve(static_cast<std::size_t>(common::dataRowCount(layout)));
    common::RunCursor cursor(runs);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        cursor.enter(r);
        std::string head = layout.hasIdentifiers ? common::blanksToUnderscores(table.text(r, layout.idColumn))
                                                 : layout.indLabel(r);
        head.push_back('\t');
        head += layout.hasPopulations ? common::blanksToUnderscores(table.text(r, layout.popColumn))
                                      : "Pop-" + std::to_string(cursor.run());
        head.push_back('\t');
        heads.push_back(std::move(head));
    }

    const auto names = common::locusNames(session, layout, common::Blanks::Underscore);
    AlleleCodes codes(table, AlleleForm::AsIs, missing);
    common::MissingCodeRanks ranks(session.table, dataset::runAlleles(session), layout, missing);
    std::string line;
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        const std::int32_t c = layout.alleleColumn(L);
        const std::string& name = names[static_cast<std::size_t>(L - 1)];
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
            line = heads[static_cast<std::size_t>(r - layout.firstRow)];
            line.append(name).push_back('\t');
            line.append(ranks.code(r, c, codes.text(r, c))).push_back('\t');
            line.append(ranks.code(r, c + 1, codes.text(r, c + 1)));
            out.line(line);
        }
    }
    ranks.tell(session, program, names);
}

}  // namespace moltra::specialized
