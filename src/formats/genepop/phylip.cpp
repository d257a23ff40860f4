#include "formats/genepop/phylip.h"

#include "app/session.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "formats/genepop/multi_common.h"
#include "formats/output_names.h"

namespace moltra {

void Phylip(Session& session) {
    const genepop::Layout layout = genepop::Layout::read(session);
    const std::string lociText = genepop::lociAsTyped(session);
    LineWriter out(outputPath(session, "-PHYLIP.txt"));
    dataset::popCount(session);
    dataset::alleleCount(session);
    const auto& runs = session.data.runs;
    const auto& alleles = session.data.alleles;

    out.put('\t').put(static_cast<long long>(runs.popNum)).put('\t').put(lociText).endLine();
    for (std::int32_t L = 1; L <= layout.loci; ++L)
        out.put(static_cast<long long>(alleles.alleleNum[static_cast<std::size_t>(L)])).put('\t');
    out.endLine();

    dataset::alleleFrequencies(session);
    genepop::SingleTexts texts;
    std::string line;
    for (std::int32_t p = 1; p <= runs.popNum; ++p) {
        // Ten characters of name and one blank.
        line = genepop::fixedWidth(runs.popIDs[static_cast<std::size_t>(p)], 10);
        line.push_back(' ');
        for (std::int32_t L = 1; L <= layout.loci; ++L) {
            const std::int32_t count = alleles.alleleNum[static_cast<std::size_t>(L)];
            for (std::int32_t a = 1; a <= count; ++a) {
                line.push_back('\t');
                line += texts.of(alleles.alleleFreq(p, L, a));
            }
        }
        out.line(line);
    }
    out.close();
}

}  // namespace moltra
