// PHYLIP: the allele frequencies of every population run, every allele of
// every locus, with decimal points.
#include "writers/writers.h"

#include <string>
#include <vector>

#include "core/cut_names.h"
#include "core/first_few.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

// The loci at which some population has no listed allele copy: its
// frequencies there are all 0, and gendist refuses the whole file because
// they do not sum to one.
std::vector<char> untypedLoci(Session& session, std::int32_t loci, FirstFew& pairs) {
    const auto& runs = session.data.runs;
    const auto& alleles = dataset::runAlleles(session);
    std::vector<char> untyped(static_cast<std::size_t>(loci) + 1, 0);
    const auto names = common::locusNames(session, session.columns(), common::Blanks::Keep);
    for (std::int32_t p = 1; p <= runs.popNum; ++p)
        for (std::int32_t L = 1; L <= loci; ++L) {
            const std::int32_t count = alleles.alleleNum[static_cast<std::size_t>(L)];
            bool typed = false;
            for (std::int32_t a = 1; a <= count && !typed; ++a) typed = alleles.alleleFreq(p, L, a) > 0;
            if (typed) continue;
            untyped[static_cast<std::size_t>(L)] = 1;
            pairs.add(runs.popIDs[static_cast<std::size_t>(p)] + " at " + names[static_cast<std::size_t>(L - 1)]);
        }
    return untyped;
}

}  // namespace

void Phylip(Session& session) {
    const RawColumns layout = session.columns();
    const std::string lociText = common::lociAsTyped(session);
    dataset::popCount(session);
    const auto& runs = session.data.runs;
    const auto& alleles = dataset::runAlleles(session);
    dataset::alleleFrequencies(session);

    // A population without a typed allele at a locus makes a file that
    // gendist refuses: the user may leave those loci out, or have no file.
    // At most twenty population and locus pairs are named.
    FirstFew named("\r", 20);
    const std::vector<char> untyped = untypedLoci(session, layout.loci, named);
    const std::string pairs = "\r" + named.text();
    std::int32_t kept = 0;
    for (std::int32_t L = 1; L <= layout.loci; ++L) kept += untyped[static_cast<std::size_t>(L)] ? 0 : 1;
    if (kept < layout.loci) {
        if (kept == 0) {
            refuse(session, "At every locus some population has no typed allele, and PHYLIP needs the "
                                     "allele frequencies of every population at every locus:" +
                                         pairs + "\r\rNo PHYLIP file was written.");
            return;
        }
        const auto answer = session.host().msgBox(
            "Some populations have no typed allele at some loci: their allele frequencies there would all be 0, "
            "and PHYLIP refuses such a file:" +
                pairs + "\r\rLeave these loci out of the PHYLIP file? (No: no PHYLIP file is written.)",
            ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Untyped Loci");
        if (answer != ui::MsgAnswer::Yes) return;
    }

    LineWriter out(common::outputPath(session, "-PHYLIP.txt"));
    out.put('\t').put(static_cast<long long>(runs.popNum)).put('\t');
    out.line(kept < layout.loci ? std::to_string(kept) : lociText);
    for (std::int32_t L = 1; L <= layout.loci; ++L)
        if (!untyped[static_cast<std::size_t>(L)])
            out.put(static_cast<long long>(alleles.alleleNum[static_cast<std::size_t>(L)])).put('\t');
    out.endLine();

    // PHYLIP reads ten characters of name: cut names stay distinct.
    const CutNames names = common::populationCuts(runs, 10, common::Blanks::Keep);
    common::SingleTexts texts;
    std::string line;
    for (std::int32_t p = 1; p <= runs.popNum; ++p) {
        // Ten characters of name and one blank.
        line = common::fixedWidth(names(runs.popIDs[static_cast<std::size_t>(p)]), 10);
        line.push_back(' ');
        for (std::int32_t L = 1; L <= layout.loci; ++L) {
            if (untyped[static_cast<std::size_t>(L)]) continue;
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
