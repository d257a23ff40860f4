#include "writers/structure_temporal/lamarc.h"

#include <string>
#include <string_view>

#include "app/session.h"
#include "core/output_file.h"
#include "dataset/populations.h"
#include "dataset/repeat_counts.h"
#include "formats/genepop/genepop_layout.h"
#include "formats/output_names.h"

namespace moltra {

namespace {

// One line indented by a TAB per level of nesting.
void at(LineWriter& out, int depth, std::string_view text) {
    for (int i = 0; i < depth; ++i) out.put('\t');
    out.line(text);
}

}  // namespace

void Lamarc(Session& session) {
    const genepop::Layout layout = genepop::Layout::read(session);
    const RawTable& table = session.table;
    LineWriter out(outputPath(session, "-LAMARC.txt"));
    at(out, 0, "<lamarc>");
    at(out, 1, "<data>");
    at(out, 2, "<region name='" + outputBaseName(session) + "'>");
    dataset::popCount(session);
    const auto& runs = session.data.runs;

    dataset::RepeatCounts counts(table, session.data.alleles, layout.loci);
    std::string label, alleles[2];
    for (std::int32_t p = 1; p <= runs.popNum; ++p) {
        const auto k = static_cast<std::size_t>(p);
        at(out, 3, "<population name='" + runs.popIDs[k] + "'>");
        for (std::int32_t r = runs.popStart[k]; r <= runs.popEnd[k]; ++r) {
            label.clear();
            genepop::appendLabel(label, table, layout, r, genepop::rowNumber(layout, r));
            for (int which = 0; which < 2; ++which) {
                std::string& line = alleles[which];
                line.clear();
                for (std::int32_t L = 1; L <= layout.loci; ++L) {
                    if (L > 1) line.push_back(' ');
                    const std::int32_t col = layout.alleleColumn(L) + which;
                    if (table.isMissing(r, col))
                        line.push_back('?');
                    else
                        line += std::to_string(counts.wholeCount(L, r, col));
                }
            }
            at(out, 4, "<individual name='" + label + "'>");
            for (int which = 0; which < 2; ++which) {
                at(out, 5, "<sample name='" + label + (which == 0 ? "-1'>" : "-2'>"));
                at(out, 6, "<datablock type='MICROSAT'>");
                at(out, 7, alleles[which]);
                at(out, 6, "</datablock>");
                at(out, 5, "</sample>");
            }
            at(out, 4, "</individual>");
        }
        at(out, 3, "</population>");
    }
    at(out, 2, "</region>");
    at(out, 1, "</data>");
    at(out, 0, "</lamarc>");
    out.close();
}

}  // namespace moltra
