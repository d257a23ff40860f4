// IBD: a header with the numbers of loci, alleles and individuals, one line
// per chosen individual with its population number and a pair of allele
// index codes per locus, and a closing line of zeros; with a population
// column a key of the population numbers. The allele lists of the run are
// rebuilt from the chosen rows, and later writers of the run see them so.
#include "writers/writers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/allele_codes.h"
#include "core/numbers.h"
#include "core/output_file.h"
#include "dataset/choosers.h"
#include "dataset/cohort_match.h"
#include "dataset/data_rows.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

struct ChosenRow {
    std::int32_t row;
    std::int32_t population;  // from 1, in the order the populations were chosen
};

// A listed allele: the table key of its first cell, its allele text (a
// numeric text by its whole-number value, as every file codes it) and, for
// a typed number, its value, by which it sorts.
struct Listed {
    std::uint32_t key;
    std::string text;
    bool isNumber;
    double value;
};

// Alleles compare as they are held: numbers by value, texts character by
// character (so "100" comes before "98"), a number before a text.
bool before(const Listed& a, const Listed& b) {
    if (a.isNumber != b.isNumber) return a.isNumber;
    if (a.isNumber) return a.value < b.value;
    return a.text < b.text;
}

// No allele: the missing code, and also an empty cell or an empty database
// field, which would otherwise enter the list as an empty entry and end it
// early for every later reader.
bool noAllele(const RawTable& table, std::int32_t row, std::int32_t col) {
    return table.isNull(row, col) || table.isBlank(row, col) || table.isMissing(row, col);
}

// Dense numbers for the alleles met in allele cells (the texts of one
// allele, "150.0" and "150", share one), shared by all loci,
// and each locus's code of each: one array of a row per locus, as wide as
// the slots so far, so that a table row walked across every locus finds
// each cell's code in one memory access however many loci there are (a
// hash map, or a vector, per locus does not).
class LocusCodes {
public:
    static constexpr std::int32_t kUnseen = -1;
    explicit LocusCodes(std::int32_t loci) : loci_(static_cast<std::size_t>(loci) + 1) {}
    // The code of the key at the locus, made room for (kUnseen when new).
    std::int32_t& of(const RawTable& table, std::int32_t locus, std::uint32_t key) {
        if (key >= slotOf_.size()) slotOf_.resize(std::size_t{key} + 1, kNone);
        std::uint32_t& s = slotOf_[key];
        if (s == kNone) {
            const auto [at, added] = byAllele_.try_emplace(std::string(AlleleText(table.keyText(key)).view()), next_);
            if (added) ++next_;
            s = at->second;
        }
        if (s >= width_) widen(std::size_t{s} + 1);
        return codes_[static_cast<std::size_t>(locus) * width_ + s];
    }
    // The code of a key met before at the locus.
    std::int32_t known(std::int32_t locus, std::uint32_t key) const {
        return codes_[static_cast<std::size_t>(locus) * width_ + slotOf_[key]];
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    void widen(std::size_t slots) {
        const std::size_t width = std::max(slots, width_ + width_ / 2);
        std::vector<std::int32_t> wider(loci_ * width, kUnseen);
        for (std::size_t l = 0; l < loci_; ++l)
            std::copy_n(codes_.begin() + static_cast<std::ptrdiff_t>(l * width_), width_,
                        wider.begin() + static_cast<std::ptrdiff_t>(l * width));
        codes_.swap(wider);
        width_ = width;
    }
    std::vector<std::uint32_t> slotOf_;  // table key -> slot
    std::unordered_map<std::string, std::uint32_t> byAllele_;  // allele text -> slot
    std::uint32_t next_ = 0;
    std::size_t loci_;
    std::size_t width_ = 0;
    std::vector<std::int32_t> codes_;  // codes_[locus * width_ + slot]: kUnseen, or the index code
};

// The distinct alleles of each locus over the chosen rows, first in order
// of first appearance, then sorted; and each allele's place in the sorted
// list, its index code.
class LocusAlleles {
public:
    void add(const RawTable& table, LocusCodes& codes, std::int32_t locus, std::int32_t row, std::int32_t col) {
        if (noAllele(table, row, col)) return;
        const std::uint32_t key = table.key(row, col);
        std::int32_t& code = codes.of(table, locus, key);
        if (code != LocusCodes::kUnseen) return;
        code = 0;
        const bool isNumber = table.kind(row, col) == CellKind::Number;
        std::string text(AlleleText(table.text(row, col)).view());
        const double value = isNumber ? parseNumber(text).value_or(0) : 0;
        listed_.push_back(Listed{key, std::move(text), isNumber, value});
    }
    std::int32_t count() const { return static_cast<std::int32_t>(listed_.size()); }

    void sort(const RawTable& table, LocusCodes& codes, std::int32_t locus) {
        std::stable_sort(listed_.begin(), listed_.end(),
                         [](const Listed& a, const Listed& b) { return before(a, b); });
        for (std::size_t i = 0; i < listed_.size(); ++i)
            codes.of(table, locus, listed_[i].key) = static_cast<std::int32_t>(i + 1);
    }

private:
    std::vector<Listed> listed_;
};

// The two index codes joined by ",", the smaller as text first (10 before 2).
void appendCodes(std::string& line, std::int32_t a, std::int32_t b) {
    std::string first = std::to_string(a), second = std::to_string(b);
    if (second < first) std::swap(first, second);
    line.append(first).append(",").append(second);
}

}  // namespace

void IBD(Session& session) {
    const std::string base = common::blanksToUnderscores(outputBaseName(session));
    LineWriter out(common::outputPathWithBase(session, base, "-IBD.txt"));
    const RawTable& table = session.table;
    const RawColumns layout = session.columns(RawColumns::kCohorts);

    const bool hasPopulations = layout.hasPopulations;
    // Each chosen population's number: its first place in the chosen list.
    common::TextMap<std::int32_t> populationNumber;
    std::int32_t popColumn = 0;
    std::size_t populationCount = 1;
    if (hasPopulations) {
        popColumn = layout.popColumn;
        dataset::popCount(session);
        const std::vector<std::string> chosen =
            dataset::choosePopulations(session, "Population Selection for IBD").chosen;
        common::CompanionTable key(common::outputPathWithBase(session, base, "-IBD-POPULATION NAMES.txt"),
                                   "POP ID\tIBD ID");
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            key.line(chosen[i], static_cast<long long>(i + 1));
            populationNumber.try_emplace(chosen[i], static_cast<std::int32_t>(i + 1));
        }
        key.close();
        populationCount = chosen.size();
    }

    const bool hasCohorts = layout.hasCohorts;
    std::int32_t cohortColumn = 0;
    dataset::CohortItems cohorts;
    if (hasCohorts) {
        cohortColumn = layout.cohortColumn;
        cohorts = dataset::chooseCohortItems(session, "Cohort Selection for IBD");
    }

    // The chosen rows in table order, and the individual count: with
    // populations the largest number of chosen rows of one population.
    std::vector<ChosenRow> chosen;
    std::vector<std::int64_t> perPopulation(populationCount + 1, 0);
    std::int64_t individuals = 0;
    const dataset::RowRange rows = dataset::dataRows(session);
    for (std::int32_t r = rows.first; r <= rows.last; ++r) {
        std::int32_t population = 1;
        if (hasPopulations) {
            if (table.isNull(r, popColumn)) continue;
            auto found = populationNumber.find(table.text(r, popColumn));
            if (found == populationNumber.end()) continue;
            population = found->second;
        }
        if (hasCohorts && !cohorts.contains(table, r, cohortColumn)) continue;
        chosen.push_back(ChosenRow{r, population});
        if (hasPopulations)
            individuals = std::max(individuals, ++perPopulation[static_cast<std::size_t>(population)]);
        else
            ++individuals;
    }

    const std::int32_t loci = std::max(layout.loci, 0);
    std::vector<std::int32_t> columns(static_cast<std::size_t>(loci) + 1, 0);
    for (std::int32_t L = 1; L <= loci; ++L) columns[static_cast<std::size_t>(L)] = layout.alleleColumn(L);
    std::vector<LocusAlleles> alleles(static_cast<std::size_t>(loci) + 1);
    LocusCodes codes(loci);
    for (const ChosenRow& c : chosen)
        for (std::int32_t L = 1; L <= loci; ++L) {
            auto& locus = alleles[static_cast<std::size_t>(L)];
            locus.add(table, codes, L, c.row, columns[static_cast<std::size_t>(L)]);
            locus.add(table, codes, L, c.row, columns[static_cast<std::size_t>(L)] + 1);
        }
    std::int32_t most = 0;
    for (const LocusAlleles& locus : alleles) most = std::max(most, locus.count());

    out.put(common::lociAsTyped(session))
        .put(" LOCI ")
        .put(static_cast<long long>(most))
        .put(" ALLELES ")
        .put(static_cast<long long>(individuals))
        .put(" INDIVIDUALS")
        .endLine();

    // The lists of the chosen rows are IBD's own: no later writer of the
    // run reads them (each takes the run's lists of every row).
    for (std::int32_t L = 1; L <= loci; ++L) alleles[static_cast<std::size_t>(L)].sort(table, codes, L);

    std::string line;
    for (const ChosenRow& c : chosen) {
        line = std::to_string(c.population);
        for (std::int32_t L = 1; L <= loci; ++L) {
            const std::int32_t col = columns[static_cast<std::size_t>(L)];
            line.push_back('\t');
            if (noAllele(table, c.row, col) || noAllele(table, c.row, col + 1)) {
                line.append("0,0");
                continue;
            }
            appendCodes(line, codes.known(L, table.key(c.row, col)), codes.known(L, table.key(c.row, col + 1)));
        }
        out.line(line);
    }
    line = "0";
    for (std::int32_t L = 1; L <= loci; ++L) line.append("\t0,0");
    out.line(line);
    out.close();
}

}  // namespace moltra
