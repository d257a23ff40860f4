// IM/IMa: two populations, and per locus a header with the gene-copy counts
// and one line per gene copy of every individual typed at that locus,
// alleles as repeat counts plus five under a 10-character name.
#include "writers/writers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/repeat_counts.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/specialized/exact_pick.h"

namespace moltra {

namespace {


// IM reads the first ten characters of a gene-copy line as its name and
// the number after them as the allele, so a longer name would run into the
// allele ("AFBIBOR9503" and code 1 read as AFBIBOR950 and 31): the name of a
// row's gene copies is exactly ten characters, the identifier with blanks
// as "_" (a blank ends the name) cut and kept distinct, or "Ind-" and the
// row's number, filled with blanks.
constexpr std::size_t kNameWidth = 10;

// IMa2 and IMa3 stop on a repeat number below 5 (IMa3's reader refuses 3 or
// less, its manual anything under 5), and their stepwise model reads only
// the steps between alleles: a locus's smallest allele is written 5, each
// repeat more one higher.
constexpr long long kSmallestCode = 5;

std::string copyName(const RawTable& table, const RawColumns& layout, std::int32_t row, const CutNames& ids) {
    if (layout.hasIdentifiers) return common::fixedWidth(ids(table.text(row, layout.idColumn)), kNameWidth);
    return common::fixedWidth(common::generatedLabel(layout.rowNumber(row), kNameWidth), kNameWidth);
}

}  // namespace

void IM(Session& session) {
    const RawColumns layout = session.columns();
    if (!common::columnsTicked(
            session,
            {{layout.hasPopulations,
              "An IM input file cannot be created because the Population Identifier Column is not being used."}},
            "No Population ID"))
        return;
    dataset::popCount(session);
    const auto& runs = session.data.runs;
    if (!common::twoOrMore(session, runs.popNum, "To create an IM input file you must have two populations.",
                           "Need 2 Populations"))
        return;
    const RawTable& table = session.table;
    const std::string title = outputBaseName(session);
    std::string stem;
    for (char c : title)
        if (c != ' ') stem.push_back(c);
    LineWriter out(common::outputPathWithBase(session, stem, "-IM.txt"));
    out.line(title);

    std::vector<std::string> pair;
    if (runs.popNum == 2)
        pair = {runs.popIDs[1], runs.popIDs[2]};
    else
        pair = specialized::pickExactly(session, {"Select 2 Populations For IM", 2, "Please select two populations.",
                                                "IM Requires 2 Populations"});
    out.line(common::blanksToUnderscores(pair[0]) + " " + common::blanksToUnderscores(pair[1]));
    out.line(common::lociAsTyped(session));

    // Each row's population among the two (0 or 1, -1 for neither) and its
    // gene-copy name, found once.
    std::vector<std::int32_t> rows[2];
    std::vector<std::string> names(static_cast<std::size_t>(std::max(layout.lastRow + 1, 0)));
    const CutNames ids = common::identifierCuts(table, layout, kNameWidth, common::Blanks::Underscore);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (table.isNull(r, layout.popColumn)) continue;
        for (int p = 0; p < 2; ++p) {
            if (table.text(r, layout.popColumn) != pair[static_cast<std::size_t>(p)]) continue;
            rows[p].push_back(r);
            names[static_cast<std::size_t>(r)] = copyName(table, layout, r, ids);
            break;
        }
    }

    dataset::RepeatCounts counts(table, dataset::runAlleles(session), layout.loci);
    const std::vector<std::string> locusNames = common::locusNames(session, layout, common::Blanks::Underscore);
    std::vector<std::int32_t> typed[2];
    std::string line;
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        const std::int32_t col = layout.alleleColumn(L);
        for (int p = 0; p < 2; ++p) {
            typed[p].clear();
            for (std::int32_t r : rows[p])
                if (!table.isMissing(r, col) && !table.isMissing(r, col + 1)) typed[p].push_back(r);
        }
        line = locusNames[static_cast<std::size_t>(L - 1)];
        line += ' ' + std::to_string(2 * typed[0].size()) + ' ' + std::to_string(2 * typed[1].size()) + ' ';
        line += AlleleText(counts.smallestText(L)).view();
        line += " S 1 0.0005 (0.00005, 0.005)";
        out.line(line);
        for (const auto& population : typed)
            for (std::int32_t r : population)
                for (int which = 0; which < 2; ++which) {
                    line = names[static_cast<std::size_t>(r)];
                    line +=
                        std::to_string(static_cast<long long>(counts.wholeCount(L, r, col + which)) + kSmallestCode);
                    out.line(line);
                }
    }
    out.close();
}

}  // namespace moltra
