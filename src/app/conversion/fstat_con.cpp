// An FSTAT file, one field per line: a header of four numbers (populations,
// loci, highest allele, digits per allele), one locus name per field, then
// one individual per field: its population number and a genotype token per
// locus. A token is cut by position, d digits per allele; a token whose
// second character is no digit is a missing genotype. FSTAT numbers its
// populations, so the user names them. Blank lines are no lines of the
// file.
#include "app/conversion/fstat_con.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/conversion/converted_layout.h"
#include "app/conversion/population_names_dialog.h"
#include "core/run_failure.h"
#include "session/session.h"

namespace moltra::conversion {

namespace {

struct Header {
    std::int32_t populations = 0;
    std::int32_t loci = 0;
    std::int32_t digits = 0;
};

std::size_t skipBlanks(std::string_view line, std::size_t p) {
    while (p < line.size() && isBlankOrTab(line[p])) ++p;
    return p;
}

std::size_t tokenEnd(std::string_view line, std::size_t p) {
    while (p < line.size() && !isBlankOrTab(line[p])) ++p;
    return p;
}

Header readHeader(std::string_view field) {
    std::array<std::int32_t, 4> numbers{};
    // Counts beyond any table are refused with a message that says so.
    static constexpr std::array<const char*, 4> kCounts = {"populations", "loci", nullptr, nullptr};
    std::size_t p = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        p = skipBlanks(field, p);
        if (p >= field.size())
            throw RunFailure(RunFailure::Kind::Other, "The header line does not hold four numbers.");
        std::size_t end = tokenEnd(field, p);
        const std::string_view token = field.substr(p, end - p);
        const bool digits = token.find_first_not_of("0123456789") == std::string_view::npos;
        numbers[i] = kCounts[i] && digits ? announcedCount(token, kCounts[i]) : tokenValue(token);
        p = end;
    }
    // A width below one digit cannot cut a genotype.
    if (numbers[3] < 1) throw RunFailure(RunFailure::Kind::Other, "The header gives no digits per allele.");
    return {numbers[0], numbers[1], numbers[3]};
}

// The d characters from p; the line's end cuts them short.
std::string_view digitsAt(std::string_view line, std::size_t p, std::size_t d) {
    return p >= line.size() ? std::string_view() : line.substr(p, d);
}

void readLine(Session& session, const Header& h, std::int32_t row, std::string_view line, const TokenPlace& at) {
    std::size_t p = skipBlanks(line, 0);
    if (p >= line.size()) return;
    std::size_t end = tokenEnd(line, p);
    const std::int32_t pop = tokenValue(line.substr(p, end - p));
    if (pop < 1 || pop > h.populations)
        throw RunFailure(RunFailure::Kind::OutOfRange,
                         "Population " + std::to_string(pop) + " lies outside the populations of the header.");
    session.table.setText(row, 1, session.data.runs.popIDs[static_cast<std::size_t>(pop)]);
    session.table.setNumber(row, 2, std::to_string(row - 1));
    p = end;
    const auto d = static_cast<std::size_t>(h.digits);
    for (std::int32_t k = 1; k <= h.loci; ++k) {
        p = skipBlanks(line, p);
        if (p >= line.size()) return;
        const std::int32_t col = 2 * k + 1;
        const bool digitNext = p + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[p + 1])) != 0;
        if (!digitNext) {
            setAllele(session, row, col, 0);
            setAllele(session, row, col + 1, 0);
            p += 1;
            continue;
        }
        if (d <= 3) {
            const std::string_view genotype = digitsAt(line, p, 2 * d);
            setAllele(session, row, col, alleleValue(digitsAt(line, p, d), at, genotype));
            setAllele(session, row, col + 1, alleleValue(digitsAt(line, p + d, d), at, genotype));
        }
        p += 2 * d;
    }
}

}  // namespace

void FstatCon(Session& session) {
    const auto path = chosenFile(session);

    Header header;
    std::int64_t fields = 0;
    {
        FieldReader in(path, FieldReader::BlankLines::Skipped);
        std::string_view field;
        while (in.next(field)) {
            if (++fields == 1) header = readHeader(field);
        }
    }
    if (fields == 0) throw RunFailure(RunFailure::Kind::Other, "The file is empty.");
    if (header.loci < 0 || fields < std::int64_t{header.loci} + 1)
        throw RunFailure(RunFailure::Kind::Other, "The file ends before its locus names.");
    sizeConvertedTable(session, fields - header.loci - 1, header.loci);

    namePopulations(session, header.populations, "FSTAT");

    FieldReader in(path, FieldReader::BlankLines::Skipped);
    std::string_view field;
    for (std::int64_t k = 1; in.next(field); ++k) {
        if (k == 1) continue;
        if (k <= std::int64_t{header.loci} + 1)
            writeLocusHeading(session, static_cast<std::int32_t>(k - 1), field);
        else
            readLine(session, header, static_cast<std::int32_t>(k - header.loci), field,
                     TokenPlace{path, in.lineNumber()});
    }
    finishConversion(session, header.loci);
}

}  // namespace moltra::conversion
