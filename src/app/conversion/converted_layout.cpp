#include "app/conversion/converted_layout.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <utility>

#include <unistd.h>

#include "app/conversion/conversion_form.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "core/allele_numbers.h"
#include "core/cut_names.h"
#include "core/numbers.h"
#include "core/run_failure.h"
#include "session/session.h"
#include "ui/file_lists.h"

namespace moltra::conversion {

namespace {

// More populations than this cannot all be named, nor come from a file.
constexpr std::int64_t kMaxPopulations = std::int64_t{1} << 22;
// The most individuals and loci a table of 32-bit row and column numbers
// holds: a heading row and row 0 besides the individuals, two columns per
// locus and the first three columns besides.
constexpr std::int64_t kMaxIndividuals = std::numeric_limits<std::int32_t>::max() - 1;
constexpr std::int64_t kMaxLoci = (std::numeric_limits<std::int32_t>::max() - 2) / 2;
// A converted table of up to this many cells is made whatever the file
// holds; a larger one must be filled to more than one cell in this many.
constexpr std::uint64_t kCellsAnyFileMayHave = std::uint64_t{1} << 22;
constexpr std::uint64_t kMostlyEmpty = 8;
// A number, a name or a count quoted in a message is cut to this many
// characters: a hostile file may hold one of millions.
constexpr std::size_t kQuoted = 40;

[[noreturn]] void notAFileOfTheFormat(const std::string& why) { throw RunFailure(RunFailure::Kind::Other, why); }

std::string quoted(std::string_view text) {
    if (text.size() <= kQuoted) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kQuoted)) + "...'";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::string_view> splitTokens(std::string_view line, std::string_view more) {
    std::vector<std::string_view> tokens;
    forEachToken(line, more, [&tokens](std::string_view token) { tokens.push_back(token); });
    return tokens;
}

std::int32_t otherTokenValue(std::string_view token) {
    // No number is written in more characters than this; a longer token is
    // not read into a number nor copied whole into the message.
    if (token.size() > 64) throw RunFailure(RunFailure::Kind::NotANumber, quoted(token) + " is not a number.");
    return wholeNumber(token, quoted(token) + " in the file");
}

std::int32_t otherAlleleValue(std::string_view token, const TokenPlace& at, std::string_view genotype) {
    // Longer tokens are no number (otherTokenValue).
    const AlleleNumber judged = token.size() <= 64 ? judgeAlleleNumber(token) : AlleleNumber::NotANumber;
    if (judged != AlleleNumber::Negative && judged != AlleleNumber::TooLarge) return otherTokenValue(token);
    auto shown = [](std::string_view text) {
        return "\"" + std::string(text.substr(0, kQuoted)) + (text.size() > kQuoted ? "...\"" : "\"");
    };
    throw ConversionRefusal(
        "Line " + std::to_string(at.line) + " of '" + at.file.filename().string() + "' holds " + shown(token) +
        (genotype.empty() || genotype == token ? "" : " (in the genotype " + shown(genotype) + ")") +
        alleleNumberReason(judged) + ".");
}

std::int32_t leadingDigits(std::string_view text, std::string_view what) {
    std::size_t end = 0;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end == 0)
        notAFileOfTheFormat("The " + std::string(what) + " " + quoted(text) + " does not start with a number.");
    return tokenValue(text.substr(0, end));
}

std::int32_t announcedCount(std::string_view text, std::string_view what) {
    std::size_t end = 0;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end == 0)
        notAFileOfTheFormat("The " + std::string(what) + " " + quoted(text) + " does not start with a number.");
    std::size_t first = 0;
    while (first + 1 < end && text[first] == '0') ++first;
    if (end - first > 10 || std::stoll(std::string(text.substr(first, end - first))) > kMaxIndividuals)
        throw ConversionRefusal("The file announces " +
                                std::string(text.substr(first, std::min<std::size_t>(end - first, kQuoted))) + " " +
                                std::string(what) + ", more than a converted table can hold.");
    return static_cast<std::int32_t>(std::stoll(std::string(text.substr(first, end - first))));
}

std::filesystem::path chosenFile(Session& session) {
    ConversionForm& form = session.form<ConversionForm>();
    return ui::joinPath(form.File1.path(), form.File1.fileName());
}

std::uint64_t tableMemoryLimit() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(pages) / 2 * static_cast<std::uint64_t>(pageSize);
}

void sizeConvertedTable(Session& session, std::int64_t individuals, std::int64_t loci) {
    if (individuals < 0 || loci < 0) notAFileOfTheFormat("The file announces a negative number of rows or loci.");
    // A file without an individual or without a locus (an empty file, or
    // text of another kind) holds no genotype to convert.
    if (individuals == 0 || loci == 0) notAFileOfTheFormat("The file holds no individual or no locus.");
    auto tooLarge = [&](const std::string& why) {
        throw ConversionRefusal("The file holds " + withThousands(static_cast<std::uint64_t>(individuals)) +
                                " individuals and " + withThousands(static_cast<std::uint64_t>(loci)) +
                                " loci: " + why);
    };
    if (individuals > kMaxIndividuals || loci > kMaxLoci)
        tooLarge("more than a converted table can hold (at most " + withThousands(kMaxIndividuals) +
                 " individuals and " + withThousands(kMaxLoci) + " loci).");
    const std::int64_t lastRow = individuals + 1;
    const std::int64_t colCount = 2 * loci + 2;
    // Each cell takes four bytes; the table is held whole, so beyond the
    // computer's memory it is refused before any of it is made.
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(lastRow + 1) * static_cast<std::uint64_t>(colCount + 1) * sizeof(std::uint32_t);
    const std::uint64_t limit = tableMemoryLimit();
    const std::uint64_t mb = std::uint64_t{1} << 20;
    const std::string needs = "its table needs " + withThousands((bytes + mb - 1) / mb) + " MB of memory";
    if (bytes > limit)
        tooLarge(needs + ", more than the " + withThousands(limit / mb) + " MB this computer can give it.");
    // Beyond the heading row and the population and identifier columns,
    // which a reader fills from nothing, every cell that holds data takes
    // at least half a byte of the file (one character can be a whole
    // missing genotype). A table that would be mostly cells no byte of the
    // file can reach (a long list of loci over individuals without
    // genotypes) is not a table of genotypes, and would take memory out of
    // all proportion to the file.
    std::error_code sizeError;
    const std::uintmax_t fileBytes = std::filesystem::file_size(chosenFile(session), sizeError);
    const std::uint64_t reachable = 2 * (sizeError ? 0 : static_cast<std::uint64_t>(fileBytes)) +
                                    2 * static_cast<std::uint64_t>(individuals) +
                                    2 * static_cast<std::uint64_t>(loci) + 2;
    const std::uint64_t cells = bytes / sizeof(std::uint32_t);
    if (cells > kCellsAnyFileMayHave && cells / kMostlyEmpty > reachable)
        tooLarge("a table of " + withThousands(cells) + " cells, of which its " +
                 withThousands(sizeError ? 0 : static_cast<std::uint64_t>(fileBytes)) + " bytes can fill at most " +
                 withThousands(reachable) + ". It is not a table of genotypes of that size.");
    RawTable& table = session.table;
    try {
        table.reset(static_cast<std::int32_t>(lastRow), static_cast<std::int32_t>(colCount));
    } catch (const RunFailure&) {
        tooLarge(needs + ", more than is free on this computer now.");
    }
    table.setText(1, 1, "Population");
    table.setText(1, 2, "Individual");
}

void writeNumberedLocusHeadings(Session& session, std::int32_t loci) {
    // "Locus-k-1", "Locus-k-2" from column 3 on.
    session.table.setNumberedTexts(1, 3, "Locus-", loci, {"-1", "-2"});
}

void writeLocusHeading(Session& session, std::int32_t locus, std::string_view name) {
    session.table.setText(1, 2 * locus + 1, name);
    session.table.setText(1, 2 * locus + 2, name);
}

void setAllele(Session& session, std::int32_t row, std::int32_t col, std::int32_t value) {
    session.table.setWhole(row, col, value);
}

AlleleCells::AlleleCells(Session& session, std::string symbol)
    : session_(session), symbol_(std::move(symbol)), symbolValue_(parseNumber(symbol_.text())) {}

bool AlleleCells::missing(std::int32_t plainValue, std::string_view token) const {
    // Plain digits, the bulk of a file, are compared as the number they are.
    if (plainValue >= 0) return symbolValue_ && *symbolValue_ == plainValue;
    return symbol_.matches(token);
}

void AlleleCells::store(std::int32_t row, std::int32_t col, std::string_view token, const TokenPlace& at) {
    RawTable& table = session_.table;
    std::int32_t value = plainDigitsValue(token);
    if (missing(value, token)) {
        if (zero_)
            table.setText(row, col, kMissingBesideZero);
        else
            table.setWhole(row, col, 0);
        return;
    }
    if (value < 0) value = otherAlleleValue(token, at, {});
    if (value == 0 && !zero_) markMissingBesideZero(row);
    table.setWhole(row, col, value);
}

void AlleleCells::markMissingBesideZero(std::int32_t row) {
    // Every 0 stored so far is a missing allele: the first allele 0 is this
    // one. Rows fill in order, so the cells after it are still empty.
    zero_ = true;
    RawTable& table = session_.table;
    for (std::int32_t r = 2; r <= row; ++r)
        for (std::int32_t c = 3; c <= table.colCount(); ++c)
            if (table.kind(r, c) == CellKind::Number && table.equals(r, c, "0"))
                table.setText(r, c, kMissingBesideZero);
}

void sizePopulationNames(Session& session, std::int64_t popNum) {
    if (popNum < 0) notAFileOfTheFormat("The file announces a negative number of populations.");
    if (popNum > kMaxPopulations)
        throw ConversionRefusal("The file announces " + withThousands(static_cast<std::uint64_t>(popNum)) +
                                " populations, more than a converted table can name (at most " +
                                withThousands(kMaxPopulations) + ").");
    auto& runs = session.data.runs;
    runs.popNum = static_cast<std::int32_t>(popNum);
    runs.popIDs.assign(static_cast<std::size_t>(popNum) + 1, std::string());
}

void finishConversion(Session& session, std::int32_t lociNum, std::string_view missingCode) {
    SpecForm& spec = session.form<SpecForm>();
    spec.txtLociNumImport.setText(std::to_string(lociNum));
    spec.chkOpt[kHeadingRow].setValue(1);
    spec.txtLociNameLine.setText("1");
    spec.txtLineStart.setText("2");
    spec.chkOpt[kPopCol].setValue(1);
    spec.txtPopID.setText("1");
    spec.chkOpt[kIndCol].setValue(1);
    spec.txtIndIDCol.setText("2");
    spec.txtFirstAllele.setText("3");
    spec.chkOpt[kMissing].setValue(1);
    spec.cmbMissingData.setListIndex(missingCode == kMissingBesideZero ? 1 : 0);

    ConversionForm& conversion = session.form<ConversionForm>();
    OutputForm& out = session.form<OutputForm>();
    out.txtFolder.setText(conversion.txtFolder.text());
    out.txtFilename.setText(conversion.txtFilename.text());

    session.table.setMissingCode(std::string(missingCode));

    // Files that name individuals by their group ("1" for every cat of
    // colony 1) would pass the same name on to formats whose programs key
    // individuals by it: each repeat of a name is numbered.
    RawTable& table = session.table;
    std::vector<std::string> names;
    for (std::int32_t r = 2; r <= table.lastRow(); ++r) names.emplace_back(table.text(r, 2));
    const std::vector<std::string> distinct = numberRepeats(names);
    for (std::int32_t r = 2; r <= table.lastRow(); ++r) {
        const auto k = static_cast<std::size_t>(r - 2);
        if (!names[k].empty() && distinct[k] != names[k]) table.setText(r, 2, distinct[k]);
    }
}

}  // namespace moltra::conversion
