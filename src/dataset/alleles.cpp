#include "dataset/alleles.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "core/allele_codes.h"
#include "core/first_few.h"
#include "core/numbers.h"
#include "core/per_text.h"
#include "core/run_failure.h"
#include "dataset/data_rows.h"
#include "dataset/repeat_counts.h"
#include "session/messages.h"
#include "session/session.h"

namespace moltra::dataset {

namespace {

// What an allele text (a number, and not the missing code) means to the
// allele lists, and a table key that holds it.
struct KeyInfo {
    std::int32_t whole = 0;
    double value = 0;
    std::uint32_t key = 0;
};

// The allele texts of a table by dense number, worked out once per distinct
// text, and for every table key met the dense number of its text
// (kNotAllele for the missing code, a null and a text that is not a
// number): one load per cell once the key is known.
class AlleleKeys {
public:
    static constexpr std::int32_t kNotAllele = -1;

    explicit AlleleKeys(const RawTable& table) : table_(table) {}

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
        if (key == RawTable::nullKey() || table_.isMissingKey(key)) return c;
        auto v = parseNumber(table_.keyText(key));
        if (!v) return c;
        c = compactCount();
        infos_.push_back(KeyInfo{wholeNumber(*v), *v, key});
        return c;
    }

    const RawTable& table_;
    std::vector<std::int32_t> compact_;  // by table key
    std::vector<KeyInfo> infos_;         // by dense number
};

std::vector<std::int32_t> alleleColumns(const RawColumns& columns, std::int32_t loci) {
    std::vector<std::int32_t> cols;
    cols.reserve(static_cast<std::size_t>(loci) * 2);
    for (std::int32_t L = 1; L <= loci; ++L) {
        cols.push_back(columns.alleleColumn(L));
        cols.push_back(columns.alleleColumn(L) + 1);
    }
    return cols;
}

// The distinct alleles of every locus from 0, as dense text numbers: locus
// L's at texts[starts[L] .. starts[L + 1]), in ascending order of whole-number
// value. One array for all loci: a table of millions of loci has millions of
// short lists.
struct Collected {
    std::vector<std::uint32_t> starts;
    std::vector<std::int32_t> texts;
};

// Sorts by whole-number value, texts of one value in the order given: most
// lists are a few alleles long, where insertion costs less than a merge.
void sortByWhole(std::int32_t* first, std::int32_t* last, const AlleleKeys& keys) {
    auto byWhole = [&](std::int32_t a, std::int32_t b) { return keys.info(a).whole < keys.info(b).whole; };
    if (last - first > 16) {
        std::stable_sort(first, last, byWhole);
        return;
    }
    for (std::int32_t* i = first + (first != last); i < last; ++i) {
        const std::int32_t t = *i;
        std::int32_t* j = i;
        for (; j > first && byWhole(t, *(j - 1)); --j) *j = *(j - 1);
        *j = t;
    }
}

// A text offered to a locus.
struct Offer {
    std::uint32_t locus;
    std::int32_t text;
};

// Each allele text offered to each locus over the rows that `forEachRow`
// visits, each locus's in the order met. Per locus a row of flags, a byte per
// allele text (by dense number; the quickest to test): the texts already
// offered. One array for all loci, its rows widened as texts come, keeps each
// cell's flag one memory access away. Where every locus has texts of its own
// (panels with locus-specific allele codes) a row for every locus would take
// gigabytes, so the loci are taken in blocks, every row walked once for each
// block, and the array holds the rows of one block: some two bytes per
// allele cell of the table. A table of few texts is one block, each row read
// once.
template <class RowVisitor>
std::deque<Offer> offeredAlleles(const RawTable& table, AlleleKeys& keys, const std::vector<std::int32_t>& cols,
                                 RowVisitor forEachRow) {
    const std::size_t loci = cols.size() / 2;
    std::size_t rowCount = 0;
    forEachRow([&](std::int32_t) { ++rowCount; });
    // No table has more allele texts than keys.
    const std::size_t most = rowCount * cols.size() * 2 / std::max<std::size_t>(table.keyCount(), 1);
    const std::size_t blockLoci = std::clamp<std::size_t>(most, 1, std::max<std::size_t>(loci, 1));
    std::size_t width = 0;  // flags per locus
    std::vector<std::uint8_t> offered;
    auto widen = [&](std::size_t texts) {
        const std::size_t wider = std::max(texts, width + width / 2);
        std::vector<std::uint8_t> flags(blockLoci * wider, 0);
        for (std::size_t l = 0; l < blockLoci; ++l)
            std::copy_n(offered.begin() + static_cast<std::ptrdiff_t>(l * width), width,
                        flags.begin() + static_cast<std::ptrdiff_t>(l * wider));
        offered.swap(flags);
        width = wider;
    };
    // A deque grows without copying what it holds.
    std::deque<Offer> offers;
    // A row's keys of the block are read first, in a loop of nothing else,
    // then looked at locus by locus (cells 2l and 2l+1 are the block's locus
    // l's). The allele columns follow one another.
    std::vector<std::uint32_t> rowKeys(std::min(cols.size(), 2 * blockLoci));
    bool adjoining = true;
    for (std::size_t i = 1; i < cols.size(); ++i) adjoining = adjoining && cols[i] == cols[i - 1] + 1;
    for (std::size_t first = 0; first < loci; first += blockLoci) {
        const std::size_t cells = 2 * std::min(loci - first, blockLoci);
        const std::size_t blockOffers = offers.size();
        forEachRow([&](std::int32_t r) {
            if (adjoining)
                table.keys(r, cols[2 * first], static_cast<std::int32_t>(cells), rowKeys.data());
            else
                for (std::size_t i = 0; i < cells; ++i) rowKeys[i] = table.key(r, cols[2 * first + i]);
            // Locals for the common case, a text already known and offered;
            // refreshed after the rare steps that move what they point into.
            const std::int32_t* known = keys.known();
            std::size_t knownSize = keys.knownSize();
            std::uint8_t* flags = offered.data();
            std::size_t flagsWidth = width;
            for (std::size_t i = 0; i < cells; ++i) {
                const std::uint32_t key = rowKeys[i];
                std::int32_t compact = key < knownSize ? known[key] : AlleleKeys::kUnknown;
                if (compact == AlleleKeys::kUnknown) {
                    compact = keys.compact(key);
                    known = keys.known();
                    knownSize = keys.knownSize();
                }
                if (compact == AlleleKeys::kNotAllele) continue;
                const auto c = static_cast<std::size_t>(compact);
                if (c >= flagsWidth) {
                    widen(c + 1);
                    flags = offered.data();
                    flagsWidth = width;
                }
                const std::size_t l = i / 2;
                std::uint8_t& flag = flags[l * flagsWidth + c];
                if (flag) continue;
                flag = 1;
                offers.push_back(Offer{static_cast<std::uint32_t>(first + l + 1), compact});
            }
        });
        // The next block starts with nothing offered: only the flags of the
        // offers of this one are set.
        for (std::size_t o = blockOffers; o < offers.size(); ++o)
            offered[(offers[o].locus - 1 - first) * width + static_cast<std::size_t>(offers[o].text)] = 0;
    }
    return offers;
}

// The distinct alleles of every locus over the rows that `forEachRow`
// visits, in ascending order of whole-number value.
template <class RowVisitor>
Collected collectAlleles(const RawTable& table, AlleleKeys& keys, const std::vector<std::int32_t>& cols,
                         std::int32_t loci, RowVisitor forEachRow) {
    const std::size_t lists = static_cast<std::size_t>(loci) + 1;
    std::deque<Offer> offers = offeredAlleles(table, keys, cols, forEachRow);
    if (offers.size() >= std::numeric_limits<std::uint32_t>::max())
        throw RunFailure(RunFailure::Kind::Overflow, "Overflow: more alleles than the program can list.");

    // The offers by locus, each locus's in the order met (a counting sort).
    Collected out;
    out.starts.assign(lists + 1, 0);
    for (const Offer& o : offers) ++out.starts[o.locus + 1];
    for (std::size_t l = 1; l <= lists; ++l) out.starts[l] += out.starts[l - 1];
    out.texts.resize(offers.size());
    for (const Offer& o : offers) out.texts[out.starts[o.locus]++] = o.text;
    for (std::size_t l = lists; l > 0; --l) out.starts[l] = out.starts[l - 1];
    out.starts[0] = 0;
    std::deque<Offer>().swap(offers);

    // Texts of one whole value ("150", "150.0") are one allele, listed by the
    // text met first: the texts stand in the order met, so a stable sort
    // keeps that text first among its equals.
    std::uint32_t kept = 0;
    for (std::size_t l = 0; l < lists; ++l) {
        const std::uint32_t begin = out.starts[l];
        const std::uint32_t end = out.starts[l + 1];
        out.starts[l] = kept;
        std::int32_t* t = out.texts.data();
        sortByWhole(t + begin, t + end, keys);
        for (std::uint32_t i = begin; i < end; ++i)
            if (i == begin || keys.info(t[i]).whole != keys.info(t[kept - 1]).whole) t[kept++] = t[i];
    }
    out.starts[lists] = kept;
    out.texts.resize(kept);
    out.texts.shrink_to_fit();
    return out;
}

void storeLists(AlleleTable& alleles, const RawTable& table, const AlleleKeys& keys, const Collected& listed) {
    AlleleLists::Builder lists(listed.starts.size() - 1, listed.texts.size());
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> numbers(static_cast<std::size_t>(keys.compactCount()), kNone);
    for (std::size_t l = 0; l + 1 < listed.starts.size(); ++l) {
        for (std::uint32_t i = listed.starts[l]; i < listed.starts[l + 1]; ++i) {
            std::uint32_t& number = numbers[static_cast<std::size_t>(listed.texts[i])];
            if (number == kNone) number = lists.textNumber(table.keyText(keys.info(listed.texts[i]).key));
            lists.add(number);
        }
        lists.endList();
    }
    alleles.alleleList = lists.finish();
    alleles.alleleShadow = alleles.alleleList;
}

std::int32_t inferredRepeatSize(const AlleleKeys& keys, const Collected& listed, std::size_t locus,
                                std::vector<std::int32_t>& wholes) {
    const std::int32_t* first = listed.texts.data() + listed.starts[locus];
    const std::int32_t* last = listed.texts.data() + listed.starts[locus + 1];
    std::int32_t size = 100;
    for (const std::int32_t* t = first; t != last; ++t)
        if (t != first) {
            double gap = keys.info(*t).value - keys.info(*(t - 1)).value;
            if (gap < size) size = wholeNumber(gap);
        }
    // A gap that rounds to 0 or 1 would make repeat counts meaningless (or
    // divide by zero); dinucleotide repeats are the smallest motif in use.
    size = std::max(size, 2);
    // The smallest gap can still give two distinct alleles one count (170,
    // 176, 180 under 4; codes 1, 2, 3 that number alleles under 2): the size
    // offered then is one under which every allele keeps its own count.
    wholes.clear();
    for (const std::int32_t* t = first; t != last; ++t) wholes.push_back(keys.info(*t).whole);
    return distinctSize(wholes, size);
}

AlleleTable::Source listsSource(const RawTable& table, const RawColumns& columns) {
    const RowRange rows = dataRows(columns);
    return {table.rowOrder(), table.missingCode(), std::max(columns.loci, 0), columns.firstAllele, rows.first,
            rows.last};
}

}  // namespace

void alleleOrder(Session& session) {
    const RawColumns columns = session.columns();
    const std::int32_t loci = std::max(columns.loci, 0);
    const RowRange rows = dataRows(columns);
    const auto cols = alleleColumns(columns, loci);
    AlleleKeys keys(session.table);
    const Collected listed = collectAlleles(session.table, keys, cols, loci, [&](auto&& visit) {
        for (std::int32_t r = rows.first; r <= rows.last; ++r) visit(r);
    });
    AlleleTable& alleles = session.data.alleles;
    storeLists(alleles, session.table, keys, listed);
    alleles.repeatSize.assign(static_cast<std::size_t>(loci) + 1, 0);
    std::vector<std::int32_t> wholes;
    for (std::int32_t L = 1; L <= loci; ++L) {
        auto l = static_cast<std::size_t>(L);
        alleles.repeatSize[l] = inferredRepeatSize(keys, listed, l, wholes);
        if (l < alleles.acceptedRepeatSize.size() && alleles.acceptedRepeatSize[l] >= 1)
            alleles.repeatSize[l] = alleles.acceptedRepeatSize[l];
    }
    alleleCount(session);
    alleles.builtFrom = listsSource(session.table, columns);
}

const AlleleTable& runAlleles(Session& session) {
    const AlleleTable& alleles = session.data.alleles;
    if (alleles.builtFrom != listsSource(session.table, session.columns())) alleleOrder(session);
    return alleles;
}

void alleleCount(Session& session) {
    AlleleTable& alleles = session.data.alleles;
    const std::int32_t loci = std::max(session.columns().loci, 0);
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
    runAlleles(session);
    const RawTable& table = session.table;
    const RawColumns columns = session.columns();
    AlleleTable& alleles = session.data.alleles;
    const PopulationRuns& runs = session.data.runs;
    const std::int32_t loci = std::max(columns.loci, 0);
    const std::int32_t runCount = std::max(runs.popNum, 0);
    if (alleles.alleleNum.size() < static_cast<std::size_t>(loci) + 1)
        throw RunFailure(RunFailure::Kind::Other, "Allele frequencies need the allele counts first.");
    if (runs.popStart.size() <= static_cast<std::size_t>(runCount) ||
        runs.popEnd.size() <= static_cast<std::size_t>(runCount))
        throw RunFailure(RunFailure::Kind::Other, "Allele frequencies need the population runs first.");
    alleles.alleleFreq.reset(runCount + 1, loci + 1, alleles.maxAlleles + 1);
    const auto cols = alleleColumns(columns, loci);

    // Position of each distinct cell text in each locus's list, found once:
    // 0 not listed, kMissing the missing code or a null (an empty database
    // field is no allele copy at all), a >= 1 the position. A copy counts
    // for the entry of its whole-number value, as the lists hold one entry
    // per value ("150.0" and "0150" for "150").
    constexpr std::int32_t kMissing = -2;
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
        if (key == RawTable::nullKey() || table.isMissingKey(key)) return kMissing;
        return position.ofKey(static_cast<std::int32_t>(l), key, [&](std::string_view text) {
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

namespace moltra::dataset {

std::vector<std::string> allelesRoundedTogether(Session& session) {
    const RawTable& table = session.table;
    const RawColumns columns = session.columns();
    const std::int32_t loci = std::max(columns.loci, 0);
    // Two values of one whole number need a value that is not whole: a
    // table of whole numbers alone (nearly every one) is done after a look
    // at its distinct texts.
    struct Value {
        double value = 0;
        std::int32_t whole = 0;
        bool allele = false;
    };
    std::vector<Value> values(table.keyCount());
    bool fraction = false;
    for (std::uint32_t key = 0; key < values.size(); ++key) {
        if (key == RawTable::nullKey() || table.isMissingKey(key)) continue;
        const std::string_view text = table.keyText(key);
        const auto v = parseNumber(text);
        const auto whole = v ? wholeAlleleValue(text) : std::nullopt;
        if (!whole) continue;
        values[key] = Value{*v, *whole, true};
        fraction = fraction || *v != *whole;
    }
    std::vector<std::string> lines;
    if (!fraction) return lines;

    const RowRange rows = dataRows(columns);
    std::vector<std::uint8_t> met(values.size(), 0);
    std::vector<std::uint32_t> keys;
    for (std::int32_t L = 1; L <= loci; ++L) {
        keys.clear();
        for (std::int32_t r = rows.first; r <= rows.last; ++r)
            for (std::int32_t c = columns.alleleColumn(L); c <= columns.alleleColumn(L) + 1; ++c) {
                const std::uint32_t key = table.key(r, c);
                if (key >= values.size() || !values[key].allele || met[key]) continue;
                met[key] = 1;
                keys.push_back(key);
            }
        for (const std::uint32_t key : keys) met[key] = 0;
        // By whole number, then value, each value by the text met first.
        std::stable_sort(keys.begin(), keys.end(), [&](std::uint32_t a, std::uint32_t b) {
            const Value &x = values[a], &y = values[b];
            return x.whole != y.whole ? x.whole < y.whole : x.value < y.value;
        });
        std::string line;
        for (std::size_t i = 0; i < keys.size();) {
            std::size_t end = i + 1;
            while (end < keys.size() && values[keys[end]].whole == values[keys[i]].whole) ++end;
            std::string shown;
            bool merged = false;
            for (std::size_t k = i; k < end; ++k) {
                if (k > i && values[keys[k]].value == values[keys[k - 1]].value) continue;
                merged = merged || k > i;
                if (!shown.empty()) shown += ", ";
                shown += table.keyText(keys[k]);
            }
            if (merged) {
                line += line.empty() ? "" : "; ";
                line += shown + " -> " + std::to_string(values[keys[i]].whole);
            }
            i = end;
        }
        if (line.empty()) continue;
        const std::string name = columns.hasHeadings
                                     ? std::string(table.text(columns.headingRow, columns.alleleColumn(L)))
                                     : "Locus-" + std::to_string(L);
        lines.push_back(name + ": " + line);
    }
    return lines;
}

void noticeRoundedTogether(Session& session) {
    const std::vector<std::string> lines = allelesRoundedTogether(session);
    if (lines.empty()) return;
    FirstFew shown("\r");
    for (const std::string& line : lines) shown.add(line);
    inform(session, "Alleles Sharing a Whole Number",
           "The files write each allele as a whole number, so these alleles of different values will share "
           "one code and the files will not tell them apart:\r" +
               shown.text() +
               "\r\rTo decide which of them are one allele, bin the sizes to whole numbers in the table.");
}

}  // namespace moltra::dataset
