#include "formats/genepop/fstat.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "formats/genepop/multi_common.h"
#include "formats/output_names.h"
#include "session/session.h"

namespace moltra {

namespace {

// FSTAT reads three digits per allele and codes up to 999: a locus with a
// larger allele would lose its first digits ("1012" would read as "012",
// the allele 12). Such a locus is written by each allele's rank in its
// ascending list instead (1 for the smallest), which FSTAT's statistics read
// alike; the user is told which loci.
class RankedLoci {
public:
    RankedLoci(Session& session, const genepop::Layout& layout)
        : ranked_(static_cast<std::size_t>(std::max(layout.loci, 0)) + 1, 0),
          index_(session.table, session.data.alleles, layout.loci) {
        const auto& alleles = session.data.alleles;
        std::int64_t largestAsItIs = 0, largestRank = 0;
        for (std::int32_t L = 1; L <= layout.loci; ++L) {
            std::int64_t largest = 0;
            for (std::int32_t a = 1;; ++a) {
                const std::string& entry = alleles.allele(L, a);
                if (entry.empty()) break;
                if (const auto v = wholeAlleleValue(entry)) largest = std::max<std::int64_t>(largest, *v);
            }
            if (largest > 999) {
                ranked_[static_cast<std::size_t>(L)] = 1;
                loci_.push_back(L);
                largestRank = std::max<std::int64_t>(largestRank, alleles.alleleNum[static_cast<std::size_t>(L)]);
            } else {
                largestAsItIs = std::max(largestAsItIs, largest);
            }
        }
        largestCode_ = any() ? std::max(largestAsItIs, largestRank) : alleles.maxAllele;
    }
    bool any() const { return !loci_.empty(); }
    // The largest code written: the largest allele of a locus written as it
    // is, the number of alleles of a ranked one.
    std::int64_t largestCode() const { return largestCode_; }
    bool ranked(std::int32_t locus) const { return ranked_[static_cast<std::size_t>(locus)] != 0; }
    const std::vector<std::int32_t>& loci() const { return loci_; }

    // The two rank codes of a ranked locus, or "0" when either is missing.
    void append(std::string& out, const RawTable& table, std::int32_t locus, std::int32_t row, std::int32_t col1) {
        const auto first = table.isMissing(row, col1) ? std::nullopt : index_.index(locus, row, col1);
        const auto second = table.isMissing(row, col1 + 1) ? std::nullopt : index_.index(locus, row, col1 + 1);
        if (!first || !second) {
            out.push_back('0');
            return;
        }
        appendRight3(out, std::to_string(*first));
        appendRight3(out, std::to_string(*second));
    }

private:
    std::vector<std::uint8_t> ranked_;
    std::vector<std::int32_t> loci_;
    std::int64_t largestCode_ = 0;
    genepop::AlleleIndex index_;
};

void keyLine(LineWriter& key, const dataset::PopulationRuns& runs, std::int32_t run) {
    key.put(runs.popIDs[static_cast<std::size_t>(run)]).put("\t\t").put(static_cast<long long>(run)).endLine();
}

}  // namespace

void Fstat(Session& session) {
    const genepop::Layout layout = genepop::Layout::read(session);
    const std::string lociText = genepop::lociAsTyped(session);
    const RawTable& table = session.table;
    LineWriter data(outputPath(session, "-FSTAT.dat"));
    std::optional<LineWriter> key;
    if (layout.hasPopulations) key.emplace(outputPath(session, "-FSTAT-POPULATION NAMES.lab"));

    dataset::popCount(session);
    dataset::alleleCount(session);
    const auto& runs = session.data.runs;

    RankedLoci ranks(session, layout);
    // The locus count as the user typed it; FSTAT's last header number is
    // the digits per allele.
    data.put(static_cast<long long>(runs.popNum)).put('\t').put(lociText).put('\t');
    data.put(static_cast<long long>(ranks.largestCode())).put("\t3").endLine();
    const auto names = genepop::locusNames(session, layout, genepop::Blanks::Keep);
    for (std::int32_t L = 1; L <= layout.loci; ++L) data.line(names[static_cast<std::size_t>(L - 1)]);

    if (key && runs.popNum >= 1) keyLine(*key, runs, 1);
    genepop::RunCursor cursor(runs);
    // FSTAT takes a locus with one allele missing as wholly missing: "0".
    genepop::GenotypeCodes codes(table, genepop::typedPair("0"));
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (cursor.enter(r) && key) keyLine(*key, runs, cursor.run());
        std::string& line = data.openLine();
        line += std::to_string(cursor.run());
        if (!ranks.any()) {
            genepop::appendGenotypes(line, codes, layout, r, '\t');
        } else {
            for (std::int32_t L = 1; L <= layout.loci; ++L) {
                line += '\t';
                if (ranks.ranked(L))
                    ranks.append(line, table, L, r, layout.alleleColumn(L));
                else
                    codes.append(line, r, layout.alleleColumn(L));
            }
        }
        data.closeLine();
    }
    data.close();
    if (key) key->close();
    if (ranks.any()) {
        std::string loci;
        for (const std::int32_t L : ranks.loci())
            loci += (loci.empty() ? "" : ", ") + names[static_cast<std::size_t>(L - 1)];
        session.host().msgBox("FSTAT reads alleles of at most three digits. At these loci an allele is larger than "
                              "999, so their alleles are written as their rank from the smallest (1, 2, 3 ...):\r" +
                                  loci,
                              ui::MsgButtons::OK, ui::MsgIcon::Information, "FSTAT Allele Codes");
    }
}

}  // namespace moltra
