/*
 * Produces the text that the COLONY input files share: the offspring count, pooled allele
 * frequencies, per-locus lines and genotype pairs. The frequencies pass through the session:
 * poolAlleleFrequencies computes them, then writeAlleleLines reads them back as population 1, so
 * pooling has to come first and nothing may recompute them in between. Loci and alleles count from
 * 1. Where ranks replace allele texts, writeAlleleLines and appendGenotype need the same ranks, or
 * the genotypes would use codes that the allele lines don't list.
 */
#include "writers/sibship/colony_common.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/allele_codes.h"
#include "core/numbers.h"
#include "core/raw_data_spec.h"
#include "dataset/alleles.h"
#include "session/session.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra::sibship {

namespace {

// The column a box names when its option is not ticked: the box may hold
// anything then, and a text that names no column of the table gives none.
std::optional<std::int32_t> columnIfAny(const RawDataSpec& spec, int option, const RawTable& table) {
    const auto value = parseNumber(spec.boxText(option));
    // The range is tested on the parsed number, so a value far too large for a column never
    // reaches the conversion.
    if (!value || *value < 0.5 || *value >= static_cast<double>(table.colCount()) + 0.5) return std::nullopt;
    return wholeNumber(*value);
}

}  // namespace

std::optional<std::int32_t> identifierColumn(Session& session, const RawColumns& layout) {
    if (layout.hasIdentifiers) return layout.idColumn;
    return columnIfAny(session.spec(), kIndCol, session.table);
}

std::int32_t offspringCount(const RawColumns& layout, const sibship::RowFilter& filter) {
    std::int32_t n = 0;
    // Without a choice the filter isn't asked, so the count matches the written rows only if the
    // filter then passes every row. The max turns an empty table, such as firstRow 2 and lastRow
    // 1, into 0.
    if (!layout.hasPopulations && !layout.hasCohorts) return std::max(layout.lastRow - layout.firstRow + 1, 0);
    for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row)
        if (filter.passes(row)) ++n;
    return n;
}

void poolAlleleFrequencies(Session& session) {
    // The frequencies of the whole table are those of one run over every
    // row; the runs themselves go back as they were, for the writer's own
    // later use and for every later writer.
    PopulationRuns& runs = session.data.runs;
    // The destructor puts the copy back on every way out, including an exception from
    // alleleFrequencies.
    struct Restore {
        PopulationRuns& runs;
        PopulationRuns kept;
        ~Restore() { runs = std::move(kept); }
    } restore{runs, runs};
    // Entry 1 is the first run. If it exists, its start is kept; if not, it starts one past the
    // last row, which makes the single run empty.
    if (runs.popStart.size() < 2) runs.popStart.resize(2, session.table.lastRow() + 1);
    if (runs.popEnd.size() < 2) runs.popEnd.resize(2);
    runs.popNum = 1;
    runs.popEnd[1] = session.table.lastRow();
    dataset::alleleFrequencies(session);
}

std::string alleleCountLine(Session& session, std::int32_t loci) {
    const auto& alleles = dataset::runAlleles(session);
    std::string line;
    for (std::int32_t L = 1; L <= loci; ++L) {
        if (L > 1) line += ' ';
        line += std::to_string(alleles.alleleNum[static_cast<std::size_t>(L)]);
    }
    return line;
}

void writeAlleleLines(Session& session, LineWriter& out, std::int32_t loci, const common::MissingCodeRanks* ranks) {
    const auto& alleles = dataset::runAlleles(session);
    std::string names;
    std::string values;
    for (std::int32_t L = 1; L <= loci; ++L) {
        names.clear();
        values.clear();
        for (std::int32_t a = 1; a <= alleles.alleleNum[static_cast<std::size_t>(L)]; ++a) {
            if (a > 1) {
                names += ' ';
                values += ' ';
            }
            if (ranks && ranks->ranked(L))
                names += std::to_string(a);
            else
                sibship::appendText(names, AlleleText(alleles.allele(L, a)));
            values += sixDecimals(alleles.alleleFreq(1, L, a));
        }
        out.line(names);
        out.line(values);
    }
}

std::string sixDecimals(float value) {
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same float, so
    // 0.1f is "0.1" and the rounding below works on those digits.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    std::string whole(text.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view{} : text.substr(point + 1));

    // Digits beyond the sixth decide the rounding: above half up, below half
    // down, an exact half to the even neighbour.
    bool up = false;
    // 0.1234565 leaves "5" after 123456, whose last digit is even, so it stays 0.123456; 0.1234575
    // leaves "5" after 123457 and goes up to 0.123458.
    if (fraction.size() > 6) {
        const std::string_view rest = std::string_view(fraction).substr(6);
        const bool moreAfterFirst = rest.find_first_not_of('0', 1) != std::string_view::npos;
        if (rest[0] > '5' || (rest[0] == '5' && moreAfterFirst))
            up = true;
        else if (rest[0] == '5') {
            const char last = fraction.size() > 5 ? fraction[5] : whole.back();
            up = (last - '0') % 2 == 1;
        }
    }
    // Cuts or pads to six digits, so it must follow the rounding decision, which needs the digits
    // cut here.
    fraction.resize(6, '0');
    std::string digits = whole + fraction;
    if (up) {
        // The carry runs through the joined digits: 0.9999996 gives 0999999, which becomes 1000000
        // and prints as 1.000000.
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string out;
    // A negative value that rounds to zero loses its sign, so "-0.000000" is never written.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (negative && !zero) out += '-';
    out.append(digits, 0, digits.size() - 6);
    out += '.';
    out.append(digits, digits.size() - 6, 6);
    return out;
}

std::string perLocus(std::string_view value, std::int32_t loci) {
    std::string line;
    for (std::int32_t L = 1; L <= loci; ++L) {
        if (L > 1) line += ' ';
        line += value;
    }
    return line;
}

std::string quotedBaseName(Session& session, std::size_t n, std::string_view tail) {
    std::string text = "\"";
    sibship::appendText(text, common::firstChars(outputBaseName(session), n));
    text += tail;
    text += '"';
    return text;
}

void appendGenotype(std::string& out, const RawTable& table, const RawColumns& layout, std::int32_t row,
                    std::string_view missingPair, common::MissingCodeRanks* ranks) {
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        const std::int32_t col = layout.alleleColumn(L);
        // A null cell (an empty database field) holds no allele either.
        if (table.isMissing(row, col) || table.isMissing(row, col + 1) || table.isNull(row, col) ||
            table.isNull(row, col + 1)) {
            // One missing cell drops the whole pair. missingPair brings its own leading blank: 120
            // and 124, then a missing locus, give " 120 124 -1 -1" for " -1 -1".
            out += missingPair;
            continue;
        }
        for (const std::int32_t c : {col, col + 1}) {
            const AlleleText typed = alleleText(table, row, c);
            out += ' ';
            sibship::appendText(out, ranks ? ranks->code(row, c, typed) : typed.view());
        }
    }
}

}  // namespace moltra::sibship
