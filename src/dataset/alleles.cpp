#include "dataset/alleles.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "core/allele_codes.h"
#include "core/numbers.h"
#include "core/per_text.h"
#include "core/run_failure.h"
#include "dataset/data_rows.h"
#include "dataset/repeat_counts.h"
#include "session/session.h"

namespace moltra::dataset {

namespace {

// What an allele text (a number, and not the missing code) means to the
// allele lists.
struct KeyInfo {
    std::int32_t whole = 0;
    double value = 0;
};

// The allele texts of a table by dense number, worked out once per distinct
// text, and for every table key met the dense number of its text
// (kNotAllele for the missing code, a null and a text that is not a
// number): one load per cell once the key is known.
class AlleleKeys {
public:
    static constexpr std::int32_t kNotAllele = -1;

    AlleleKeys(const RawTable& table, std::string_view missingCode) : table_(table), missing_(missingCode) {}

    std::int32_t compact(std::uint32_t key) {
        if (key < compact_.size() && compact_[key] != kUnknown) return compact_[key];
        return learn(key);
    }
    // The dense numbers by key so far (kUnknown where not yet known), for
    // a loop that keeps them in locals until compact() learns a key.
    static constexpr std::int32_t kUnknown = -2;
    const std::int32_t* known() const { return compact_.data(); }
    std::size_t knownSize() const { return compact_.size(); }
    const KeyInfo& info(std::int32_t compact) const { return infos_[static_cast<std::size_t>(compact)]; }
    std::int32_t compactCount() const { return static_cast<std::int32_t>(infos_.size()); }

private:
    std::int32_t learn(std::uint32_t key) {
        if (key >= compact_.size()) compact_.resize(std::size_t{key} + 1, kUnknown);
        std::int32_t& c = compact_[key];
        c = kNotAllele;
        if (key == RawTable::nullKey()) return c;
        const std::string_view text = table_.keyText(key);
        if (text == missing_) return c;
        auto v = parseNumber(text);
        if (!v) return c;
        c = compactCount();
        infos_.push_back(KeyInfo{wholeNumber(*v), *v});
        return c;
    }

    const RawTable& table_;
    std::string_view missing_;
    std::vector<std::int32_t> compact_;  // by table key
    std::vector<KeyInfo> infos_;         // by dense number
};

struct Listed {
    std::int32_t whole;
    double value;
    std::uint32_t key;
};

std::vector<std::int32_t> alleleColumns(const RawDataSpec& spec, std::int32_t loci) {
    std::vector<std::int32_t> cols;
    cols.reserve(static_cast<std::size_t>(loci) * 2);
    for (std::int32_t L = 1; L <= loci; ++L) {
        cols.push_back(spec.alleleColumn(L, 0));
        cols.push_back(spec.alleleColumn(L, 1));
    }
    return cols;
}

// The distinct alleles of every locus over the rows that `forEachRow`
// visits, in ascending order of whole-number value.
template <class RowVisitor>
std::vector<std::vector<Listed>> collectAlleles(const RawTable& table, const std::vector<std::int32_t>& cols,
                                                std::int32_t loci, RowVisitor forEachRow) {
    AlleleKeys keys(table, table.missingCode);
    std::vector<std::vector<Listed>> listed(static_cast<std::size_t>(loci) + 1);
    // Per locus a row of flags, one per allele text (by dense number): the
    // texts already offered. One array for all loci, its rows widened as
    // texts come, keeps each cell's flag one memory access away.
    std::size_t width = 0;
    std::vector<std::uint8_t> offered;
    auto widen = [&](std::size_t texts) {
        const std::size_t wider = std::max(texts, width + width / 2);
        std::vector<std::uint8_t> flags((static_cast<std::size_t>(loci) + 1) * wider, 0);
        for (std::size_t l = 0; l <= static_cast<std::size_t>(loci); ++l)
            std::copy_n(offered.begin() + static_cast<std::ptrdiff_t>(l * width), width,
                        flags.begin() + static_cast<std::ptrdiff_t>(l * wider));
        offered.swap(flags);
        width = wider;
    };
    // A row's keys are read first, in a loop of nothing else, then looked
    // at locus by locus (cells 2(L-1) and 2(L-1)+1 are locus L's). The
    // allele columns follow one another.
    std::vector<std::uint32_t> rowKeys(cols.size());
    bool adjoining = true;
    for (std::size_t i = 1; i < cols.size(); ++i) adjoining = adjoining && cols[i] == cols[i - 1] + 1;
    forEachRow([&](std::int32_t r) {
        if (adjoining && !cols.empty())
            table.keys(r, cols.front(), static_cast<std::int32_t>(cols.size()), rowKeys.data());
        else
            for (std::size_t i = 0; i < cols.size(); ++i) rowKeys[i] = table.key(r, cols[i]);
        // Locals for the common case, a text already known and offered;
        // refreshed after the rare steps that move what they point into.
        const std::int32_t* known = keys.known();
        std::size_t knownSize = keys.knownSize();
        const std::uint8_t* flags = offered.data();
        for (std::size_t i = 0; i < rowKeys.size(); ++i) {
            const std::uint32_t key = rowKeys[i];
            std::int32_t compact = key < knownSize ? known[key] : AlleleKeys::kUnknown;
            if (compact == AlleleKeys::kUnknown) {
                compact = keys.compact(key);
                known = keys.known();
                knownSize = keys.knownSize();
            }
            if (compact == AlleleKeys::kNotAllele) continue;
            const auto c = static_cast<std::size_t>(compact);
            if (c >= width) {
                widen(c + 1);
                flags = offered.data();
            }
            const std::size_t L = i / 2 + 1;
            if (flags[L * width + c]) continue;
            offered[L * width + c] = 1;
            const KeyInfo& k = keys.info(compact);
            listed[L].push_back(Listed{k.whole, k.value, key});
        }
    });
    // Texts of one whole value ("150", "150.0") are one allele, listed by the
    // text met first: the texts stand in the order met, so a stable sort
    // keeps that text first among its equals.
    for (auto& list : listed) {
        auto byWhole = [](const Listed& a, const Listed& b) { return a.whole < b.whole; };
        std::stable_sort(list.begin(), list.end(), byWhole);
        list.erase(std::unique(list.begin(), list.end(),
                               [](const Listed& a, const Listed& b) { return a.whole == b.whole; }),
                   list.end());
    }
    return listed;
}

void storeLists(AlleleTable& alleles, const RawTable& table, const std::vector<std::vector<Listed>>& listed) {
    alleles.alleleList.assign(listed.size(), std::vector<std::string>(1));
    for (std::size_t L = 1; L < listed.size(); ++L) {
        auto& list = alleles.alleleList[L];
        list.reserve(listed[L].size() + 2);
        for (const Listed& a : listed[L]) list.emplace_back(table.keyText(a.key));
        list.emplace_back();
    }
    alleles.alleleShadow = alleles.alleleList;
}

std::int32_t inferredRepeatSize(const std::vector<Listed>& list) {
    std::int32_t size = 100;
    for (std::size_t k = 1; k < list.size(); ++k) {
        double gap = list[k].value - list[k - 1].value;
        if (gap < size) size = wholeNumber(gap);
    }
    // A gap that rounds to 0 or 1 would make repeat counts meaningless (or
    // divide by zero); dinucleotide repeats are the smallest motif in use.
    size = std::max(size, 2);
    // The smallest gap can still give two distinct alleles one count (170,
    // 176, 180 under 4; codes 1, 2, 3 that number alleles under 2): the size
    // offered then is one under which every allele keeps its own count.
    std::vector<std::int32_t> wholes;
    wholes.reserve(list.size());
    for (const Listed& a : list) wholes.push_back(a.whole);
    return distinctSize(wholes, size);
}

}  // namespace

void alleleOrder(Session& session) {
    RawDataSpec spec = session.spec();
    const std::int32_t loci = std::max(spec.lociCount(), 0);
    const RowRange rows = dataRows(session);
    const auto cols = alleleColumns(spec, loci);
    auto listed = collectAlleles(session.table, cols, loci, [&](auto&& visit) {
        for (std::int32_t r = rows.first; r <= rows.last; ++r) visit(r);
    });
    AlleleTable& alleles = session.data.alleles;
    storeLists(alleles, session.table, listed);
    alleles.repeatSize.assign(static_cast<std::size_t>(loci) + 1, 0);
    for (std::int32_t L = 1; L <= loci; ++L) {
        auto l = static_cast<std::size_t>(L);
        alleles.repeatSize[l] = inferredRepeatSize(listed[l]);
        if (l < alleles.acceptedRepeatSize.size() && alleles.acceptedRepeatSize[l] >= 1)
            alleles.repeatSize[l] = alleles.acceptedRepeatSize[l];
    }
}

void alleleListsOver(Session& session, const std::vector<std::int32_t>& rows) {
    RawDataSpec spec = session.spec();
    const std::int32_t loci = std::max(spec.lociCount(), 0);
    const auto cols = alleleColumns(spec, loci);
    auto listed = collectAlleles(session.table, cols, loci, [&](auto&& visit) {
        for (std::int32_t r : rows) visit(r);
    });
    storeLists(session.data.alleles, session.table, listed);
}

void alleleCount(Session& session) {
    AlleleTable& alleles = session.data.alleles;
    const std::int32_t loci = std::max(session.spec().lociCount(), 0);
    alleles.alleleNum.assign(static_cast<std::size_t>(loci) + 1, 0);
    alleles.maxAlleles = 0;
    alleles.maxAllele = 0;
    for (std::int32_t L = 1; L <= loci; ++L) {
        std::int32_t count = 0;
        for (std::int32_t a = 1;; ++a) {
            const std::string& entry = alleles.allele(L, a);
            if (entry.empty()) break;
            ++count;
            auto v = parseNumber(entry);
            if (v && *v > alleles.maxAllele) alleles.maxAllele = wholeNumber(*v);
        }
        alleles.alleleNum[static_cast<std::size_t>(L)] = count;
        alleles.maxAlleles = std::max(alleles.maxAlleles, count);
    }
}

void alleleFrequencies(Session& session) {
    const RawTable& table = session.table;
    RawDataSpec spec = session.spec();
    AlleleTable& alleles = session.data.alleles;
    const PopulationRuns& runs = session.data.runs;
    const std::int32_t loci = std::max(spec.lociCount(), 0);
    const std::int32_t runCount = std::max(runs.popNum, 0);
    if (alleles.alleleNum.size() < static_cast<std::size_t>(loci) + 1)
        throw RunFailure(RunFailure::Kind::Other, "Allele frequencies need the allele counts first.");
    if (runs.popStart.size() <= static_cast<std::size_t>(runCount) ||
        runs.popEnd.size() <= static_cast<std::size_t>(runCount))
        throw RunFailure(RunFailure::Kind::Other, "Allele frequencies need the population runs first.");
    alleles.alleleFreq.reset(runCount + 1, loci + 1, alleles.maxAlleles + 1);
    const auto cols = alleleColumns(spec, loci);

    // Position of each distinct cell text in each locus's list, found once:
    // 0 not listed, kMissing the missing code or a null (an empty database
    // field is no allele copy at all), a >= 1 the position. A copy counts
    // for the entry of its whole-number value, as the lists hold one entry
    // per value ("150.0" and "0150" for "150").
    constexpr std::int32_t kMissing = -2;
    const std::string& missingCode = table.missingCode;
    PerLocusText<std::int32_t> position(table, loci);
    std::vector<std::unordered_map<std::string_view, std::int32_t>> listedText(static_cast<std::size_t>(loci) + 1);
    std::vector<std::unordered_map<std::int32_t, std::int32_t>> listed(static_cast<std::size_t>(loci) + 1);
    std::vector<std::int32_t> listedCount(static_cast<std::size_t>(loci) + 1, 0);
    for (std::int32_t L = 1; L <= loci; ++L) {
        auto l = static_cast<std::size_t>(L);
        listedCount[l] = std::min(alleles.alleleNum[l], alleles.maxAlleles);
        for (std::int32_t a = listedCount[l]; a >= 1; --a) {
            listedText[l][alleles.allele(L, a)] = a;
            if (auto v = wholeAlleleValue(alleles.allele(L, a))) listed[l][*v] = a;
        }
    }
    auto positionOf = [&](std::size_t l, std::int32_t row, std::int32_t col) {
        const std::uint32_t key = table.key(row, col);
        if (key == RawTable::nullKey()) return kMissing;
        return position.ofKey(static_cast<std::int32_t>(l), key, [&](std::string_view text) {
            if (text == missingCode) return kMissing;
            // Text alleles ("A", "C") are found by their text.
            if (auto t = listedText[l].find(text); t != listedText[l].end()) return t->second;
            auto v = wholeAlleleValue(text);
            if (!v) return 0;
            auto it = listed[l].find(*v);
            return it == listed[l].end() ? 0 : it->second;
        });
    };

    std::vector<std::int64_t> copies(static_cast<std::size_t>(loci) + 1);
    std::vector<std::vector<std::int64_t>> hits(static_cast<std::size_t>(loci) + 1);
    for (std::int32_t p = 1; p <= runCount; ++p) {
        std::fill(copies.begin(), copies.end(), 0);
        for (std::int32_t L = 1; L <= loci; ++L)
            hits[static_cast<std::size_t>(L)].assign(static_cast<std::size_t>(listedCount[static_cast<std::size_t>(L)]) + 1, 0);
        for (std::int32_t r = runs.popStart[static_cast<std::size_t>(p)]; r <= runs.popEnd[static_cast<std::size_t>(p)]; ++r) {
            for (std::int32_t L = 1; L <= loci; ++L) {
                auto l = static_cast<std::size_t>(L);
                for (int which = 0; which < 2; ++which) {
                    std::int32_t pos = positionOf(l, r, cols[2 * (l - 1) + static_cast<std::size_t>(which)]);
                    if (pos == kMissing) continue;
                    ++copies[l];
                    if (pos > 0) ++hits[l][static_cast<std::size_t>(pos)];
                }
            }
        }
        for (std::int32_t L = 1; L <= loci; ++L) {
            auto l = static_cast<std::size_t>(L);
            if (copies[l] == 0) continue;  // no copy to count: the frequencies stay 0
            for (std::int32_t a = 1; a <= listedCount[l]; ++a)
                alleles.alleleFreq.set(p, L, a,
                                       static_cast<float>(static_cast<double>(hits[l][static_cast<std::size_t>(a)]) /
                                                          static_cast<double>(copies[l])));
        }
    }
}

}  // namespace moltra::dataset
