#include "writers/common/multi_common.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/allele_codes.h"
#include "core/decimal_digits.h"
#include "core/numbers.h"
#include "core/output_file.h"
#include "core/run_failure.h"
#include "session/messages.h"
#include "session/session.h"
#include "session/tables.h"

namespace moltra::common {

std::string lociAsTyped(Session& session) { return session.spec().boxText(kLociNum); }

std::string_view firstChars(std::string_view text, std::size_t n) { return text.substr(0, textCutPoint(text, n)); }

std::string fixedWidth(std::string_view text, std::size_t n) {
    std::string out(firstChars(text, n));
    padToLength(out, n);
    return out;
}

std::string generatedLabel(std::int64_t number, std::size_t n) {
    const std::string digits = std::to_string(number);
    std::string_view prefix = "Ind-";
    while (prefix.size() + digits.size() > n && !prefix.empty()) prefix.remove_suffix(1);
    return std::string(prefix) + digits;
}

CutNames identifierCuts(const RawTable& table, const RawColumns& layout, std::size_t n, Blanks blanks) {
    std::vector<std::string> names;
    if (layout.hasIdentifiers)
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r)
            names.emplace_back(table.text(r, layout.idColumn));
    return CutNames(names, n, blanks == Blanks::Underscore ? &blanksToUnderscores : nullptr);
}

CutNames populationCuts(const PopulationRuns& runs, std::size_t n, Blanks blanks) {
    std::vector<std::string> names;
    for (std::int32_t p = 1; p <= runs.popNum && static_cast<std::size_t>(p) < runs.popIDs.size(); ++p)
        names.push_back(runs.popIDs[static_cast<std::size_t>(p)]);
    return CutNames(names, n, blanks == Blanks::Underscore ? &blanksToUnderscores : nullptr);
}

bool RunCursor::enter(std::int32_t row) {
    if (run_ < runs_.popNum && row > runs_.popEnd[static_cast<std::size_t>(run_)]) {
        ++run_;
        return true;
    }
    return false;
}

const std::string& RunCursor::id() const {
    static const std::string none;
    auto k = static_cast<std::size_t>(run_);
    return k < runs_.popIDs.size() ? runs_.popIDs[k] : none;
}

bool RunCursor::atRunEnd(std::int32_t row) const {
    auto k = static_cast<std::size_t>(run_);
    return k < runs_.popEnd.size() && row == runs_.popEnd[k];
}

void keyLine(CompanionTable& key, const PopulationRuns& runs, std::int32_t run) {
    key.keyLine(runs.popIDs[static_cast<std::size_t>(run)], run);
}

std::optional<double> CellNumbers::value(std::int32_t row, std::int32_t col) {
    return values_.of(row, col, [](std::string_view text) { return parseNumber(text); });
}

namespace {

// The whole-number value, or nothing beyond the 32-bit range (where no
// listed allele can be).
std::optional<std::int32_t> wholeIfInRange(double v) {
    double r = std::nearbyint(v);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return wholeNumber(v);
}

// The notice's lines for the loci ranked because an allele has the value of
// the missing code.
std::string missingCodeLoci(std::string_view value, const std::string& program,
                            const std::vector<std::int32_t>& loci, const std::vector<std::string>& names) {
    return "At these loci an allele is " + std::string(value) + ", which " + program +
           " reads as a missing allele, so their alleles are written as their rank from the smallest "
           "(1, 2, 3 ...):\r" +
           namedLoci(loci, names);
}

}  // namespace

AlleleIndex::AlleleIndex(const RawTable& table, const AlleleTable& alleles, std::int32_t loci)
    : table_(table),
      wholes_(table),
      entries_(static_cast<std::size_t>(loci) + 1),
      direct_(static_cast<std::size_t>(loci) + 1) {
    // Allele sizes of a locus lie a few hundred units apart: a table of
    // positions over that range costs little and spares a binary search
    // per allele, whose branches random genotypes make unpredictable.
    constexpr std::int64_t kDirectRange = 1024;
    for (std::int32_t L = 1; L <= loci; ++L) {
        auto& entries = entries_[static_cast<std::size_t>(L)];
        for (std::int32_t a = 1;; ++a) {
            const std::string& entry = alleles.allele(L, a);
            if (entry.empty()) break;
            auto v = parseNumber(entry);
            entries.push_back(v ? wholeNumber(*v) : std::numeric_limits<std::int32_t>::min());
        }
        if (entries.empty() || entries.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
            continue;
        // An entry that is not a number leaves the locus to the search.
        if (std::find(entries.begin(), entries.end(), std::numeric_limits<std::int32_t>::min()) != entries.end())
            continue;
        const auto [low, high] = std::minmax_element(entries.begin(), entries.end());
        const std::int64_t range = std::int64_t{*high} - *low + 1;
        if (range > kDirectRange) continue;
        Direct& direct = direct_[static_cast<std::size_t>(L)];
        direct.first = *low;
        direct.positions.assign(static_cast<std::size_t>(range), 0);
        // Two entries of one value ("152", "0152"): the first one counts,
        // as in the search.
        for (std::size_t i = entries.size(); i-- > 0;)
            direct.positions[static_cast<std::size_t>(entries[i] - direct.first)] = static_cast<std::int16_t>(i + 1);
    }
}

std::optional<std::int32_t> AlleleIndex::index(std::int32_t locus, std::int32_t row, std::int32_t col) {
    return indexOfKey(locus, table_.key(row, col));
}

std::optional<std::int32_t> AlleleIndex::wholeOf(std::string_view text) {
    auto v = parseNumber(text);
    return v ? wholeIfInRange(*v) : std::nullopt;
}

std::optional<std::int32_t> AlleleIndex::searched(std::int32_t locus, std::int32_t whole) const {
    const auto& entries = entries_[static_cast<std::size_t>(locus)];
    // Entries stand in ascending whole-number order, one entry per value.
    auto it = std::lower_bound(entries.begin(), entries.end(), whole);
    if (it == entries.end() || *it != whole) return std::nullopt;
    return static_cast<std::int32_t>(it - entries.begin()) + 1;
}

RankedLoci::RankedLoci(const RawTable& table, const AlleleTable& alleles, std::int32_t loci,
                       const ThreeDigitCodes& codes)
    : ranked_(static_cast<std::size_t>(std::max(loci, 0)) + 1, 0), noun_(codes.noun) {
    std::int64_t largestAsItIs = 0, largestRank = 0;
    for (std::int32_t L = 1; L <= loci; ++L) {
        std::int64_t largest = 0, count = 0;
        // An allele 0 written as it is would be "000", the code of a missing
        // allele: a typed genotype would read as missing. A format's own
        // codes (largestCode) start above 0.
        bool zero = false;
        for (std::int32_t a = 1;; ++a) {
            const std::string& entry = alleles.allele(L, a);
            if (entry.empty()) break;
            ++count;
            if (const auto v = wholeAlleleValue(entry)) {
                largest = std::max<std::int64_t>(largest, *v);
                zero = zero || *v == 0;
            }
        }
        if (codes.largestCode) {
            zero = false;
            if (count > 0) largest = codes.largestCode(L, largest);
        }
        const bool fits = largest <= 999 || codes.wholeAbove999;
        if (fits && !zero) {
            largestAsItIs = std::max(largestAsItIs, largest);
            continue;
        }
        // A rank above 999 written whole is still a number of its own.
        if (count > 999 && !codes.wholeAbove999)
            throw RunFailure(RunFailure::Kind::Overflow,
                             "Locus " + std::to_string(L) + " has " + std::to_string(count) + " alleles, one of them" +
                                 (fits ? std::string(" 0, the code of a missing allele")
                                  : codes.largestCode ? " with an " + noun_ + " larger than 999"
                                                      : std::string(" larger than 999")) +
                                 ": three digits per allele cannot keep them apart, not even by rank.");
        ranked_[static_cast<std::size_t>(L)] = 1;
        (fits ? zeroLoci_ : wideLoci_).push_back(L);
        loci_.push_back(L);
        largestRank = std::max(largestRank, count);
    }
    largestCode_ = std::max(largestAsItIs, largestRank);
    if (any()) index_.emplace(table, alleles, loci);
}

void RankedLoci::tell(Session& session, std::string_view program, const std::vector<std::string>& names) const {
    if (!any()) return;
    const std::string name(program);
    std::string text;
    if (!wideLoci_.empty())
        text = name + " reads " + noun_ + "s of at most three digits. At these loci an " + noun_ +
               " is larger than 999, so their alleles are written as their rank from the smallest "
               "(1, 2, 3 ...):\r" +
               namedLoci(wideLoci_, names);
    if (!zeroLoci_.empty()) {
        if (!text.empty()) text += "\r\r";
        text += missingCodeLoci("0", name, zeroLoci_, names);
    }
    inform(session, name + " Allele Codes", text);
}

MissingCodeRanks::MissingCodeRanks(const RawTable& table, const AlleleTable& alleles, const RawColumns& layout,
                                   std::string_view missingCode)
    : table_(table), firstAllele_(layout.firstAllele) {
    const std::optional<std::int32_t> missing = wholeAlleleValue(missingCode);
    if (!missing || layout.loci <= 0) return;
    missingValue_ = std::to_string(*missing);
    ranked_.assign(static_cast<std::size_t>(layout.loci) + 1, 0);
    std::int32_t most = 0;
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        std::int32_t count = 0;
        bool collides = false;
        for (std::int32_t a = 1;; ++a) {
            const std::string& entry = alleles.allele(L, a);
            if (entry.empty()) break;
            ++count;
            collides = collides || wholeAlleleValue(entry) == missing;
        }
        if (!collides) continue;
        ranked_[static_cast<std::size_t>(L)] = 1;
        loci_.push_back(L);
        most = std::max(most, count);
    }
    if (loci_.empty()) return;
    rankTexts_.reserve(static_cast<std::size_t>(most) + 1);
    for (std::int32_t rank = 0; rank <= most; ++rank) rankTexts_.push_back(std::to_string(rank));
    index_.emplace(table, alleles, layout.loci);
}

std::string_view MissingCodeRanks::rankText(std::int32_t row, std::int32_t col, std::int32_t locus,
                                            std::string_view code) {
    if (table_.isMissing(row, col)) return code;
    const auto rank = index_->index(locus, row, col);
    return rank ? std::string_view(rankTexts_[static_cast<std::size_t>(*rank)]) : code;
}

void MissingCodeRanks::tell(Session& session, std::string_view program,
                            const std::vector<std::string>& names) const {
    if (loci_.empty()) return;
    const std::string name(program);
    inform(session, name + " Allele Codes", missingCodeLoci(missingValue_, name, loci_, names));
}

void tellRankedLoci(Session& session, const AlleleTable& alleles, const RawColumns& layout, std::string_view program,
                    const std::vector<std::string>& names) {
    RankedLoci(session.table, alleles, layout.loci).tell(session, program, names);
}

RepeatCodes::RepeatCodes(const RawTable& table, const AlleleTable& alleles, std::int32_t loci)
    : table_(table), counts_(table, alleles, loci) {}

void RepeatCodes::append(std::string& out, std::int32_t locus, std::int32_t row, std::int32_t col) {
    const double count = counts_.count(locus, row, col);
    // Only a fractional allele that shares the listed allele's whole number
    // ("99.6" beside "100.4") can lie below it; its code would read as missing.
    if (count < 0)
        throw RunFailure(RunFailure::Kind::Overflow,
                         dataset::RepeatCounts::alleleWhere(table_, row, col, locus) +
                             " lies below the smallest allele of its locus (" + counts_.smallestText(locus) +
                             "), so it has no repeat count.");
    if (!(count <= 998))
        throw RunFailure(RunFailure::Kind::Overflow,
                         dataset::RepeatCounts::alleleWhere(table_, row, col, locus) +
                             " lies too many repeats from the smallest allele of its locus for a three-digit code.");
    auto code = static_cast<int>(count) + 1;
    out.push_back(static_cast<char>('0' + code / 100));
    out.push_back(static_cast<char>('0' + code / 10 % 10));
    out.push_back(static_cast<char>('0' + code % 10));
}

std::string singleText(float value) { return singleForm(value); }

const std::string& SingleTexts::of(float value) {
    // Keyed by the bits: -0 and 0, or two NaNs, keep their own texts.
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    auto it = texts_.find(bits);
    if (it == texts_.end()) it = texts_.emplace(bits, singleText(value)).first;
    return it->second;
}

std::string coordinateText(std::string_view cell) {
    auto v = parseNumber(cell);
    if (!v) return std::string(cell);
    auto digits = DecimalDigits::of(*v, 15);
    digits.roundToFraction(10);
    std::string fraction = digits.fractionDigits(10);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string whole = digits.integerDigits();
    // The pattern leaves the integer part of 0.5 empty and writes 0 as a
    // lone separator, which SPAGeDi (sscanf "%le") cannot read as a number.
    if (whole.empty() && fraction.empty()) return "0";
    std::string out;
    if (digits.negative && !digits.isZero()) out.push_back('-');
    out += whole.empty() ? "0" : whole;
    out.push_back('.');
    out += fraction;
    return out;
}

}  // namespace moltra::common
