#include "writers/parentage/progeny_common.h"

#include <algorithm>
#include <optional>

#include "core/allele_codes.h"
#include "core/decimal_digits.h"
#include "core/first_few.h"
#include "core/numbers.h"
#include "core/output_file.h"
#include "core/raw_data_spec.h"
#include "dataset/alleles.h"
#include "dataset/data_rows.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/multi_common.h"

namespace moltra::parentage {


void appendAlleleRow(std::string& out, const RawTable& table, const RawColumns& layout, std::int32_t row,
                     std::string_view whenMissing, bool leadingTab, common::MissingCodeRanks* ranks) {
    for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
        const std::int32_t col = layout.alleleColumn(locus);
        if (leadingTab || locus > 1) out += '\t';
        if (ranks) {
            out += ranks->code(row, col, alleleOr(table, row, col, whenMissing));
            out += '\t';
            out += ranks->code(row, col + 1, alleleOr(table, row, col + 1, whenMissing));
            continue;
        }
        out += alleleOr(table, row, col, whenMissing);
        out += '\t';
        out += alleleOr(table, row, col + 1, whenMissing);
    }
}

bool allAllelesTyped(const RawTable& table, const RawColumns& layout, std::int32_t row) {
    for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
        const std::int32_t col = layout.alleleColumn(locus);
        for (std::int32_t c = col; c <= col + 1; ++c)
            if (table.isMissing(row, c) || table.isNull(row, c)) return false;
    }
    return true;
}

AlleleCopies::AlleleCopies(Session& session, const RawColumns& layout)
    : table_(session.table), position_(session.table, std::max(layout.loci, 0)) {
    const AlleleTable& alleles = dataset::runAlleles(session);
    const auto loci = static_cast<std::size_t>(std::max(layout.loci, 0));
    copies_.assign(loci + 1, 0);
    hits_.assign(loci + 1, std::vector<std::int64_t>(1, 0));
    listed_.resize(loci + 1);
    wholes_.resize(loci + 1);
    for (std::size_t l = 1; l <= loci; ++l) {
        const std::int32_t count = l < alleles.alleleNum.size() ? alleles.alleleNum[l] : 0;
        hits_[l].assign(static_cast<std::size_t>(std::max(count, 0)) + 1, 0);
        // Backwards, so that the first of two equal entries takes the cells.
        for (std::int32_t j = count; j >= 1; --j) {
            const std::string& entry = alleles.allele(static_cast<std::int32_t>(l), j);
            listed_[l][entry] = j;
            if (auto whole = wholeAlleleValue(entry)) wholes_[l][*whole] = j;
        }
    }
    const dataset::RowRange rows = dataset::dataRows(session);
    for (std::int32_t r = rows.first; r <= rows.last; ++r) {
        for (std::size_t l = 1; l <= loci; ++l) {
            const auto locus = static_cast<std::int32_t>(l);
            const std::int32_t col = layout.alleleColumn(locus);
            for (std::int32_t c = col; c <= col + 1; ++c) {
                const std::int32_t pos = position(locus, r, c);
                if (pos == kNoCopy) continue;
                ++copies_[l];
                if (pos > 0) ++hits_[l][static_cast<std::size_t>(pos)];
            }
        }
    }
    listedCopies_.assign(loci + 1, 0);
    for (std::size_t l = 1; l <= loci; ++l)
        for (std::size_t j = 1; j < hits_[l].size(); ++j) listedCopies_[l] += hits_[l][j];
}

std::int32_t AlleleCopies::position(std::int32_t locus, std::int32_t row, std::int32_t col) {
    const auto l = static_cast<std::size_t>(locus);
    const std::uint32_t key = table_.key(row, col);
    if (key == RawTable::nullKey() || table_.isMissingKey(key)) return kNoCopy;
    return position_.ofKey(locus, key, [&](std::string_view text) {
        if (auto it = listed_[l].find(text); it != listed_[l].end()) return it->second;
        const auto whole = wholeAlleleValue(text);
        if (!whole) return 0;
        auto it = wholes_[l].find(*whole);
        return it == wholes_[l].end() ? 0 : it->second;
    });
}

double AlleleCopies::listedFrequency(std::int32_t locus, std::int32_t position) const {
    const std::int64_t listed = listedCopies(locus);
    return listed == 0 ? 0.0 : static_cast<double>(hits(locus, position)) / static_cast<double>(listed);
}

void warnUntypedLoci(Session& session, const RawColumns& layout, const AlleleCopies& copies,
                     std::string_view program) {
    const auto names = common::locusNames(session, layout, common::Blanks::Underscore);
    FirstFew loci(", ");
    for (std::int32_t k = 1; k <= layout.loci; ++k)
        if (copies.listedCopies(k) == 0) loci.add(names[static_cast<std::size_t>(k - 1)]);
    if (loci.empty()) return;
    session.host().msgBox("No allele is typed at the locus " + loci.text() + " in any row, so its allele frequencies in the " +
                              std::string(program) + " file are empty and " + std::string(program) +
                              " will not read the file. Leave such a locus out of the table and write the file again.",
                          ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "Locus Without Alleles");
}

double AlleleCopies::frequency(std::int32_t locus, std::int32_t position) const {
    return checkedDiv(static_cast<double>(hits(locus, position)), static_cast<double>(copies(locus)));
}

std::string fixedDecimals(double value, int decimals) {
    auto digits = DecimalDigits::of(value, 15);
    digits.roundToFraction(decimals);
    std::string out;
    if (digits.negative && !digits.isZero()) out.push_back('-');
    std::string whole = digits.integerDigits();
    out += whole.empty() ? "0" : whole;
    out.push_back('.');
    out += digits.fractionDigits(decimals);
    return out;
}

namespace {

// The first cell of the column over the data rows that `passOver` does not
// skip: whether it reads as a number (true when every cell is skipped).
template <class PassOver>
bool firstFilledIsNumber(const RawTable& table, const RawColumns& layout, std::int32_t col, PassOver passOver) {
    const dataset::RowRange rows = dataset::dataRows(layout);
    for (std::int32_t r = rows.first; r <= rows.last; ++r) {
        if (table.isNull(r, col) || table.isBlank(r, col) || passOver(table, r, col)) continue;
        return isNumeric(table.text(r, col));
    }
    return true;
}

}  // namespace

bool numericCohortAndDeath(Session& session, const RawColumns& layout, const NumericCheckMessages& messages) {
    auto refuse = [&](const std::string& text) {
        moltra::refuse(session, text, "Non-Numeric Cohort/Birth Data");
        return false;
    };
    const RawTable& table = session.table;
    // An earlier writer's cohort listing leaves "NULL" in blank cohort cells.
    if (layout.hasCohorts &&
        !firstFilledIsNumber(table, layout, layout.cohortColumn,
                             [](const RawTable& t, std::int32_t r, std::int32_t c) { return t.equals(r, c, "NULL"); }))
        return refuse(messages.cohort);
    if (layout.hasDeaths && !firstFilledIsNumber(table, layout, layout.deathColumn,
                                                 [](const RawTable&, std::int32_t, std::int32_t) { return false; }))
        return refuse(messages.death);
    return true;
}

}  // namespace moltra::parentage
