// TEMPOFS: the allele frequencies of every locus in each picked temporal
// sample, with the sample's gene count, the locus name and its time.
#include "writers/writers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/numbers.h"
#include "core/output_file.h"
#include "core/per_text.h"
#include "core/run_failure.h"
#include "core/text_hash.h"
#include "dataset/choosers.h"
#include "dataset/cohort_match.h"
#include "dataset/cohorts.h"
#include "dataset/populations.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/guards.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {


// The alleles TEMPOFS's counts take: whole numbers 0 to 1000. The file
// holds frequencies, not allele values, so a typed 0 is an allele like any
// other; only the missing code stands for no copy.
constexpr std::int32_t kLargestAllele = 1000;
constexpr std::int32_t kNoCopy = -1;

// The cohorts picked, oldest first as the user arranged them; empty when
// the user gives up after picking fewer than two.
std::vector<std::string> pickSamples(Session& session, const std::vector<std::string>& offered) {
    for (;;) {
        std::vector<std::string> picks =
            dataset::chooseCohorts(session, "Cohort Selection for TempoFS", offered).chosen;
        if (picks.size() >= 2) return picks;
        if (session.host().msgBox("There must be at least two cohort (temporal) samples selected in order to create a "
                                  "TEMPOFS input file.\r\rDo you wish to reselect cohorts?",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::Information,
                                  "Only 1 Cohort Sample Selected") != ui::MsgAnswer::Yes)
            return {};
    }
}

// The allele value of a cell: kNoCopy for the missing code, else its whole
// number, which must lie between 0 and 1000.
class AlleleValues {
public:
    explicit AlleleValues(const RawTable& table) : table_(table), values_(table) {}
    std::int32_t of(std::int32_t locus, std::int32_t row, std::int32_t col) {
        const auto& v = values_.of(row, col, [&](std::string_view text) -> std::optional<std::int32_t> {
            if (table_.isMissingText(text)) return kNoCopy;
            auto number = parseNumber(text);
            if (!number) return std::nullopt;
            const std::int32_t whole = wholeNumber(*number);
            if (whole < 0 || whole > kLargestAllele) return std::nullopt;
            return whole;
        });
        if (!v)
            throw RunFailure(RunFailure::Kind::NotANumber,
                             "The allele \"" + std::string(table_.text(row, col)) + "\" in row " + std::to_string(table_.sourceRow(row)) +
                                 " at locus " + std::to_string(locus) +
                                 " is not a whole number from 0 to 1000, as TEMPOFS needs.");
        return *v;
    }

private:
    const RawTable& table_;
    PerText<std::optional<std::int32_t>> values_;
};

// The time of sample j (from 0): the years since the first sample, plus 1,
// when both read as numbers, else the sample's place.
std::int64_t sampleTime(const std::vector<std::string>& samples, std::size_t j) {
    auto first = parseNumber(samples[0]);
    auto own = parseNumber(samples[j]);
    if (first && own) return std::int64_t{wholeNumber(*own)} - wholeNumber(*first) + 1;
    return static_cast<std::int64_t>(j);
}

}  // namespace

void tempoFS(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    if (!common::columnsTicked(session, {{layout.hasCohorts, common::noTemporalColumn("a TEMPOFS")}},
                               "No Cohort/Birth Information"))
        return;
    dataset::cohortCount(session);
    const auto& cohorts = session.data.cohorts;
    if (!common::twoOrMore(session, cohorts.cohortTotal, common::oneCohortSample("a TEMPOFS"), "Only 1 Cohort Sample")) return;
    const RawTable& table = session.table;
    dataset::popCount(session);
    TextSet populations;
    if (layout.hasPopulations) {
        const std::vector<std::string> picks =
            dataset::choosePopulations(session, "Population Selection for TempoFS").chosen;
        populations.insert(picks.begin(), picks.end());
    }
    inform(session, "TEMPOFS Cohort Order",
         "On the succeeding form, please arrange selected cohorts in chronological order from oldest to most recent");
    const std::vector<std::string> offered = dataset::cohortTexts(cohorts, cohorts.cohortTotal);
    const std::vector<std::string> samples = pickSamples(session, offered);
    if (samples.empty()) return;

    // The sample of each row (the first pick of its cohort), or -1.
    const std::int32_t cohortCol = layout.cohortColumn;
    const dataset::CohortItems items(samples, offered);
    std::vector<std::int32_t> sampleOf(static_cast<std::size_t>(std::max(layout.lastRow + 1, 0)), -1);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (layout.hasPopulations &&
            (table.isNull(r, layout.popColumn) || !populations.contains(table.text(r, layout.popColumn))))
            continue;
        sampleOf[static_cast<std::size_t>(r)] = items.find(table, r, cohortCol);
    }

    // Per locus, the values present among the members of every sample, in
    // ascending order, and each value's place in that list. The values
    // present are kept as a bit set per locus, and a value's place is the
    // count of bits below it: the rows are walked across all loci, and a
    // table of 1,001 places per locus would leave the caches at every cell
    // once the loci run into the thousands.
    const auto loci = static_cast<std::size_t>(std::max(layout.loci, 0));
    AlleleValues values(table);
    constexpr std::size_t kWords = (kLargestAllele + 1 + 63) / 64;
    struct Present {
        std::array<std::uint64_t, kWords> bits{};
        std::array<std::int32_t, kWords> below{};  // set bits in the words before each word
        std::int32_t place(std::int32_t v) const {
            const auto w = static_cast<std::size_t>(v) / 64;
            const std::uint64_t lower = (std::uint64_t{1} << (static_cast<unsigned>(v) % 64)) - 1;
            return below[w] + std::popcount(bits[w] & lower) + 1;
        }
    };
    std::vector<Present> present(loci + 1);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (sampleOf[static_cast<std::size_t>(r)] < 0) continue;
        for (std::int32_t L = 1; L <= layout.loci; ++L)
            for (int which = 0; which < 2; ++which) {
                const std::int32_t value = values.of(L, r, layout.alleleColumn(L) + which);
                if (value == kNoCopy) continue;
                const auto v = static_cast<std::size_t>(value);
                present[static_cast<std::size_t>(L)].bits[v / 64] |= std::uint64_t{1} << (v % 64);
            }
    }
    std::vector<std::vector<std::int32_t>> listed(loci + 1);
    // Where each locus's counts start in a sample's row of counts.
    std::vector<std::size_t> offset(loci + 2, 0);
    bool anyListed = false;
    for (std::size_t L = 1; L <= loci; ++L) {
        Present& p = present[L];
        std::int32_t below = 0;
        for (std::size_t w = 0; w < kWords; ++w) {
            p.below[w] = below;
            for (std::uint64_t b = p.bits[w]; b != 0; b &= b - 1)
                listed[L].push_back(static_cast<std::int32_t>(w * 64) + std::countr_zero(b));
            below += std::popcount(p.bits[w]);
        }
        offset[L + 1] = offset[L] + listed[L].size();
        anyListed = anyListed || !listed[L].empty();
    }
    if (!anyListed)
        throw RunFailure(RunFailure::Kind::DivisionByZero,
                         "The cohorts and populations picked hold no typed allele, so TEMPOFS has no frequency to "
                         "work out.");

    // counts[j][offset[L] + place - 1]: one row of counts per sample, the
    // loci one after another, so that a row of the table walks it in order.
    std::vector<std::vector<std::int64_t>> counts(samples.size(), std::vector<std::int64_t>(offset[loci + 1], 0));
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        const std::int32_t j = sampleOf[static_cast<std::size_t>(r)];
        if (j < 0) continue;
        std::vector<std::int64_t>& row = counts[static_cast<std::size_t>(j)];
        for (std::int32_t L = 1; L <= layout.loci; ++L)
            for (int which = 0; which < 2; ++which)
                if (std::int32_t v = values.of(L, r, layout.alleleColumn(L) + which); v != kNoCopy)
                    ++row[offset[static_cast<std::size_t>(L)] +
                          static_cast<std::size_t>(present[static_cast<std::size_t>(L)].place(v) - 1)];
    }

    // Every line is built before the file is opened: a sample without a
    // typed allele stops the run without leaving half a file.
    const std::vector<std::string> names = common::locusNames(session, layout, common::Blanks::Underscore);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t L = 1; L <= loci; ++L) {
        for (std::size_t j = 0; j < samples.size(); ++j) {
            // A sample picked twice has the members of its first pick.
            const auto first =
                static_cast<std::size_t>(std::find(samples.begin(), samples.end(), samples[j]) - samples.begin());
            const std::span<const std::int64_t> c(counts[first].data() + offset[L], listed[L].size());
            std::int64_t genes = 0;
            for (std::int64_t n : c) genes += n;
            if (genes == 0 && !c.empty())
                throw RunFailure(RunFailure::Kind::DivisionByZero,
                                 "The cohort \"" + samples[j] + "\" has no typed allele at locus " + std::to_string(L) +
                                     " among the populations picked, so TEMPOFS has no frequency to work out.");
            line.clear();
            for (std::size_t a = 0; a < c.size(); ++a) {
                if (a > 0) line.push_back(' ');
                line += doubleForm(static_cast<double>(c[a]) / static_cast<double>(genes));
            }
            line += ' ';
            line += std::to_string(genes);
            line += ' ';
            line += names[L - 1];
            line += ' ';
            line += std::to_string(sampleTime(samples, j));
            lines.push_back(line);
        }
    }

    LineWriter out(common::outputPath(session, "-TEMPOFS.txt"));
    out.put(static_cast<long long>(samples.size())).put(' ').put(static_cast<long long>(layout.loci)).put(' ');
    out.line(outputBaseName(session));
    line.clear();
    for (std::size_t L = 1; L <= loci; ++L) {
        if (L > 1) line.push_back(' ');
        line += std::to_string(listed[L].size());
    }
    out.line(line);
    for (const std::string& l : lines) out.line(l);
    out.close();
}

}  // namespace moltra
