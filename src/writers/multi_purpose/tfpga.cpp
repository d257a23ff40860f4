// TFPGA: population numbers and four-digit genotypes of allele index
// codes, an all-zero end line and a summary for the user.
#include "writers/writers.h"

#include <algorithm>

#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

// TFPGA numbers the alleles of a locus with two digits.
constexpr std::int32_t kMaxAlleles = 99;

std::string locusWords(std::int32_t locus, const std::string& name) {
    return "locus " + std::to_string(locus) + " (" + name + ")";
}

// The allele index codes of every genotype, row by row and locus by locus,
// two per genotype (smaller first), 0 for a genotype with a missing allele.
// Worked out before the file is opened so that an allele TFPGA cannot
// number stops the writer with nothing written.
struct Genotypes {
    std::vector<std::uint8_t> codes;
    std::string refusal;
};

Genotypes indexGenotypes(Session& session, const RawColumns& layout, const std::vector<std::string>& names) {
    const RawTable& table = session.table;
    const auto& alleles = dataset::runAlleles(session);
    Genotypes g;
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        const std::int32_t count = alleles.alleleNum[static_cast<std::size_t>(L)];
        if (count > kMaxAlleles) {
            g.refusal = "TFPGA cannot number the alleles of " + locusWords(L, names[static_cast<std::size_t>(L - 1)]) +
                        ": it has " + std::to_string(count) + " alleles, and TFPGA's two-digit allele codes allow " +
                        std::to_string(kMaxAlleles) + ".\r\rNo TFPGA file was written.";
            return g;
        }
    }
    common::AlleleIndex index(table, alleles, layout.loci);
    g.codes.reserve(static_cast<std::size_t>(common::dataRowCount(layout)) * static_cast<std::size_t>(layout.loci) * 2);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        for (std::int32_t L = 1; L <= layout.loci; ++L) {
            const std::int32_t c = layout.alleleColumn(L);
            if (table.isMissing(r, c) || table.isMissing(r, c + 1)) {
                g.codes.push_back(0);
                g.codes.push_back(0);
                continue;
            }
            std::int32_t pair[2];
            for (int which = 0; which < 2; ++which) {
                auto i = index.index(L, r, c + which);
                if (!i) {
                    g.refusal = "The allele \"" + std::string(table.text(r, c + which)) + "\" in row " +
                                std::to_string(table.sourceRow(r)) + " at " + locusWords(L, names[static_cast<std::size_t>(L - 1)]) +
                                " is not among the alleles of its locus, so TFPGA cannot give it an allele "
                                "number.\r\rNo TFPGA file was written.";
                    g.codes.clear();
                    return g;
                }
                pair[which] = *i;
            }
            g.codes.push_back(static_cast<std::uint8_t>(std::min(pair[0], pair[1])));
            g.codes.push_back(static_cast<std::uint8_t>(std::max(pair[0], pair[1])));
        }
    }
    return g;
}

void appendTwoDigits(std::string& out, std::uint8_t code) {
    out.push_back(static_cast<char>('0' + code / 10));
    out.push_back(static_cast<char>('0' + code % 10));
}

}  // namespace

void TFPGA(Session& session) {
    const RawColumns layout = session.columns();
    const std::string lociText = common::lociAsTyped(session);
    dataset::popCount(session);
    const auto& runs = session.data.runs;
    const auto names = common::locusNames(session, layout, common::Blanks::Keep);

    const Genotypes genotypes = indexGenotypes(session, layout, names);
    if (!genotypes.refusal.empty()) {
        refuse(session, genotypes.refusal);
        return;
    }

    LineWriter out(common::outputPath(session, "-TFPGA.dat"));
    std::string line;
    std::size_t next = 0;
    common::RunCursor cursor(runs);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        cursor.enter(r);
        line = std::to_string(cursor.run());
        line += ", ";
        for (std::int32_t L = 1; L <= layout.loci; ++L) {
            if (L > 1) line.push_back(',');
            appendTwoDigits(line, genotypes.codes[next++]);
            appendTwoDigits(line, genotypes.codes[next++]);
        }
        out.line(line);
    }

    line = "0, 0000";
    for (std::int32_t L = 2; L <= layout.loci; ++L) line += ",0000";
    out.line(line);
    out.line();
    out.put("Filename: ").put(outputBaseName(session)).endLine();
    out.put("Number of Loci: ").put(lociText).endLine();
    out.put("Loci:");
    for (std::int32_t L = 1; L <= layout.loci; ++L) out.put(' ').put(names[static_cast<std::size_t>(L - 1)]);
    out.endLine();
    out.put("Maximum Number of Alleles at a Locus: ").put(static_cast<long long>(dataset::runAlleles(session).maxAlleles));
    out.endLine();
    out.put("Populations: ").put(static_cast<long long>(runs.popNum)).endLine();
    out.put("Population Order:");
    for (std::int32_t p = 1; p <= runs.popNum; ++p) out.put(' ').put(runs.popIDs[static_cast<std::size_t>(p)]);
    out.endLine();
    out.close();
}

}  // namespace moltra
