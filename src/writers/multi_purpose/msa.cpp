// MSA: a grid headed by the ploidy and repeat size of every locus, its
// smallest allele and the column headings, then the raw alleles of every
// individual with -1 for a missing one. Named from the base name without
// digits, blanks and "_".
#include "writers/writers.h"

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

// MSA's file name keeps neither digits, blanks nor "_" of the base name.
std::string shortenedBaseName(std::string_view base) {
    std::string out;
    for (char c : base)
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '_') out.push_back(c);
    return out;
}

std::int32_t repeatSizeOf(const AlleleTable& alleles, std::int32_t locus) {
    auto l = static_cast<std::size_t>(locus);
    return l < alleles.repeatSize.size() ? alleles.repeatSize[l] : 0;
}

}  // namespace

void MSA(Session& session) {
    const RawColumns layout = session.columns();
    const RawTable& table = session.table;
    LineWriter out(common::outputPathWithBase(session, shortenedBaseName(outputBaseName(session)), "-MSA.dat"));
    const auto& alleles = dataset::runAlleles(session);

    // Three leading columns, then two per locus. The first line holds the
    // ploidy and each locus's repeat size in its first column, the second
    // each locus's smallest allele.
    auto perLocusLine = [&](std::string line, auto&& value) {
        for (std::int32_t L = 1; L <= layout.loci; ++L) {
            line.push_back('\t');
            line += value(L);
            line.push_back('\t');
        }
        out.line(line);
    };
    perLocusLine("2\t\t", [&](std::int32_t L) { return std::to_string(repeatSizeOf(alleles, L)); });
    perLocusLine("\t\t", [&](std::int32_t L) { return std::string(AlleleText(alleles.allele(L, 1)).view()); });

    // Headings of both allele columns, or the locus's generated name with
    // the allele's number.
    const auto names = common::locusNames(session, layout, common::Blanks::Keep);
    std::string line = "\t\t";
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        for (int which = 0; which < 2; ++which) {
            line.push_back('\t');
            if (layout.hasHeadings)
                line += table.text(layout.headingRow, layout.alleleColumn(L) + which);
            else
                line += names[static_cast<std::size_t>(L - 1)] + " Allele-" + std::to_string(which + 1);
        }
    }
    out.line(line);

    dataset::popCount(session);
    // MSA reads eight characters of population name: cut names stay distinct.
    const auto& runs = session.data.runs;
    const CutNames populations = common::populationCuts(runs, 8, common::Blanks::Keep);
    common::RunCursor cursor(runs);
    common::GenotypeCodes codes(table, {AlleleForm::AsIs, "-1", "\t"});
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        cursor.enter(r);
        line = populations(cursor.id());
        line += "\td\t";
        line += std::to_string(cursor.run());
        common::appendGenotypes(line, codes, layout, r, '\t');
        out.line(line);
    }
    out.close();
}

}  // namespace moltra
