// The GENETIX format, which GENETIX and IDENTIX read: loci with their
// allele lists, then one section per population with its name, its size
// and its individuals (ten-character names, six-digit genotypes). Rebuilds
// the allele lists first.
#include "writers/common/genetix_file.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/allele_codes.h"
#include "core/cut_names.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra::common {

namespace {

constexpr std::size_t kNameWidth = 10;
constexpr std::size_t kPopNameWidth = 15;

// The ten-character name field.
std::string nameField(const RawTable& table, const RawColumns& layout, std::int32_t row, const CutNames& ids) {
    if (layout.hasIdentifiers)
        return common::fixedWidth(ids(table.text(row, layout.idColumn)), kNameWidth);
    return common::fixedWidth(common::generatedLabel(layout.rowNumber(row), kNameWidth), kNameWidth);
}

// Per locus, which positions of its allele list a written genotype holds.
// A genotype lacking an allele is written "000000", so the allele it does
// hold is in no genotype of the file; listing it would give the locus an
// allele without data.
std::vector<std::vector<bool>> writtenAlleles(const RawTable& table, const RawColumns& layout,
                                              const AlleleTable& alleles) {
    std::vector<std::vector<bool>> written(static_cast<std::size_t>(std::max(layout.loci, 0)) + 1);
    for (std::int32_t L = 1; L <= layout.loci; ++L)
        written[static_cast<std::size_t>(L)].assign(
            static_cast<std::size_t>(std::max(alleles.alleleNum[static_cast<std::size_t>(L)], 0)) + 1, false);
    common::AlleleIndex index(table, alleles, layout.loci);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r)
        for (std::int32_t L = 1; L <= layout.loci; ++L) {
            const std::int32_t c = layout.alleleColumn(L);
            if (table.isMissing(r, c) || table.isMissing(r, c + 1)) continue;
            auto& marks = written[static_cast<std::size_t>(L)];
            for (std::int32_t col : {c, c + 1})
                if (const auto a = index.index(L, r, col); a && static_cast<std::size_t>(*a) < marks.size())
                    marks[static_cast<std::size_t>(*a)] = true;
        }
    return written;
}

void populationHeader(LineWriter& out, const PopulationRuns& runs, std::int32_t run, const CutNames& names) {
    auto k = static_cast<std::size_t>(run);
    out.line(names(runs.popIDs[k]));
    out.put(static_cast<long long>(common::runSize(runs, run))).endLine();
}

}  // namespace

void genetixFile(Session& session, const char* suffix, const char* program) {
    const RawColumns layout = session.columns();
    const std::string lociText = common::lociAsTyped(session);
    const RawTable& table = session.table;
    LineWriter out(common::outputPath(session, suffix));

    dataset::popCount(session);
    const auto& alleles = dataset::runAlleles(session);
    const auto& runs = session.data.runs;

    out.line(lociText);
    out.put(static_cast<long long>(runs.popNum)).endLine();
    const auto names = common::locusNames(session, layout, common::Blanks::Underscore);
    // GENETIX reads three digits per allele: a locus with an allele above
    // 999 is written by rank, in its genotypes and in its list alike.
    const common::RankedLoci ranks(table, alleles, layout.loci);
    const auto written = writtenAlleles(table, layout, alleles);
    std::string line, list;
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        out.line(names[static_cast<std::size_t>(L - 1)]);
        const std::int32_t count = alleles.alleleNum[static_cast<std::size_t>(L)];
        const auto& marks = written[static_cast<std::size_t>(L)];
        std::int32_t listed = 0;
        list.clear();
        for (std::int32_t a = 1; a <= count; ++a) {
            if (!marks[static_cast<std::size_t>(a)]) continue;
            ++listed;
            // Listed in the code the genotypes use ("7" as "007").
            list.push_back(' ');
            if (ranks.ranked(L))
                appendRight3(list, std::to_string(a));
            else
                appendRight3(list, AlleleText(alleles.allele(L, a)));
        }
        line = std::to_string(listed);
        line += list;
        out.line(line);
    }

    // Names cut to their fields stay distinct (GENETIX keys by them).
    const CutNames popNames = common::populationCuts(runs, kPopNameWidth, common::Blanks::Underscore);
    const CutNames ids = common::identifierCuts(table, layout, kNameWidth, common::Blanks::Underscore);

    if (runs.popNum >= 1) populationHeader(out, runs, 1, popNames);
    common::RunCursor cursor(runs);
    common::GenotypeCodes codes(session.table, alleles, layout, common::kTypedGenotype);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (cursor.enter(r)) populationHeader(out, runs, cursor.run(), popNames);
        line = nameField(table, layout, r, ids);
        common::appendGenotypes(line, codes, layout, r);
        out.line(line);
    }
    out.close();
    ranks.tell(session, program, names);
}

}  // namespace moltra::common
