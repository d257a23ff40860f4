#pragma once
// What every format reader shares: reading a file field by field (the core
// field reader, its refusals made the conversion's own), the shape
// of the converted table (a heading row, then one row per individual with
// its population in column 1, its identifier in column 2 and two columns per
// locus), and the finishing step that describes that table on the raw-data
// form and passes the output folder and base name on to the Output
// Selections form.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/field_reader.h"
#include "core/missing_symbol.h"
#include "core/run_failure.h"

namespace moltra {
class Session;
}

namespace moltra::conversion {

// A file the conversion refuses for a reason the user can act on (it holds
// haploid data, it is larger than memory allows): the conversion form shows
// this text under its "Conversion Error" caption instead of its general one.
class ConversionRefusal : public RunFailure {
public:
    explicit ConversionRefusal(const std::string& text) : RunFailure(RunFailure::Kind::Other, text) {}
};

// A file of the chosen format that holds data of another type than the one
// the program converts (an ARLEQUIN project of DNA sequences): the reader
// stops before it changes anything, and the conversion form tells the user,
// clears the choice of targets and goes back to the start form.
class WrongDataType : public RunFailure {
public:
    // `format` as the source list names it, `dataType` the type the file
    // must hold ("MICROSAT").
    WrongDataType(std::string format, std::string dataType)
        : RunFailure(RunFailure::Kind::Other, "The " + format + " file does not hold data of the type " + dataType + "."),
          format_(std::move(format)), dataType_(std::move(dataType)) {}
    const std::string& format() const { return format_; }
    const std::string& dataType() const { return dataType_; }

private:
    std::string format_;
    std::string dataType_;
};

// The core field reader, its refusals (a line longer than any line of
// data) turned into ConversionRefusals with the same text.
class FieldReader : private moltra::FieldReader {
public:
    using BlankLines = moltra::FieldReader::BlankLines;
    using moltra::FieldReader::kMaxLineBytes;
    using moltra::FieldReader::lineNumber;
    using moltra::FieldReader::midLine;
    using moltra::FieldReader::split;

    explicit FieldReader(const std::filesystem::path& path, BlankLines blankLines = BlankLines::AreFields)
        : moltra::FieldReader(path, blankLines) {}

    bool next(std::string& field) { return refusing([&] { return moltra::FieldReader::next(field); }); }
    bool next(std::string_view& field) { return refusing([&] { return moltra::FieldReader::next(field); }); }
    bool nextLine(std::string& line) { return refusing([&] { return moltra::FieldReader::nextLine(line); }); }
    bool nextLine(std::string_view& line) { return refusing([&] { return moltra::FieldReader::nextLine(line); }); }
    bool nextRaw(std::string& line) { return refusing([&] { return moltra::FieldReader::nextRaw(line); }); }
    bool atEnd() { return refusing([&] { return moltra::FieldReader::atEnd(); }); }

private:
    template <class Read>
    static bool refusing(Read&& read) {
        try {
            return read();
        } catch (const FileRefusal& refusal) {
            throw ConversionRefusal(refusal.what());
        }
    }
};

// The tokens of a line: runs of characters other than blanks, TABs and the
// characters of `more`. The views point into `line`.
std::vector<std::string_view> splitTokens(std::string_view line, std::string_view more = {});
// The same tokens handed to `onToken` one by one, for a line too long to
// hold a list of its tokens beside it.
template <class OnToken>
void forEachToken(std::string_view line, std::string_view more, OnToken&& onToken) {
    auto separates = [more](char c) { return isBlankOrTab(c) || more.find(c) != std::string_view::npos; };
    std::size_t p = 0;
    while (p < line.size()) {
        if (separates(line[p])) {
            ++p;
            continue;
        }
        std::size_t end = p;
        while (end < line.size() && !separates(line[end])) ++end;
        onToken(line.substr(p, end - p));
        p = end;
    }
}

// The whole-number value of a token: a number with a fraction is rounded
// half to even; a token that is not a number is a RunFailure naming it.
// Plain digits, what nearly every allele is, are read inline without
// building any text.
inline std::int32_t tokenValue(std::string_view token);
// tokenValue of a token that is not plain digits, or has more than nine.
std::int32_t otherTokenValue(std::string_view token);

// Where a token stands, for a message that names it: the file and the
// number of its line.
struct TokenPlace {
    const std::filesystem::path& file;
    std::int64_t line;
};

// The value of an allele token, as tokenValue reads it. A number that no
// allele is, negative (another program's missing code, "-9") or beyond 32
// bits, is a ConversionRefusal that names the file, the line and the token
// and says why, as the import says it of a cell ("Line 7 of 'bears.arp'
// holds "-9", a negative number, which no allele size is."). `genotype`,
// where the format writes both alleles of a locus as one token, is the
// token the allele was cut from, named beside it.
inline std::int32_t alleleValue(std::string_view token, const TokenPlace& at, std::string_view genotype = {});
// alleleValue of a token that is not plain digits, or has more than nine.
std::int32_t otherAlleleValue(std::string_view token, const TokenPlace& at, std::string_view genotype);

// The value of one to nine plain digits, which never overflow 32 bits; -1
// for any other token.
inline std::int32_t plainDigitsValue(std::string_view token) {
    if (token.empty() || token.size() > 9) return -1;
    std::int32_t value = 0;
    for (char c : token) {
        const auto digit = static_cast<unsigned char>(c - '0');
        if (digit > 9) return -1;
        value = value * 10 + digit;
    }
    return value;
}

inline std::int32_t tokenValue(std::string_view token) {
    const std::int32_t value = plainDigitsValue(token);
    return value >= 0 ? value : otherTokenValue(token);
}

inline std::int32_t alleleValue(std::string_view token, const TokenPlace& at, std::string_view genotype) {
    const std::int32_t value = plainDigitsValue(token);
    return value >= 0 ? value : otherAlleleValue(token, at, genotype);
}

// The run of digits at the start of a text as a whole number (counts and
// sizes that may be followed by a comment); a text that does not start with
// a digit is a RunFailure naming `what`.
std::int32_t leadingDigits(std::string_view text, std::string_view what);

// A count the file announces, from the run of digits at the start of
// `text`: a count beyond what a converted table can hold is a
// ConversionRefusal saying "The file announces <count> <what>, ..."; a text
// that does not start with a digit is a RunFailure.
std::int32_t announcedCount(std::string_view text, std::string_view what);

// The file the conversion form has chosen: its file list's folder and the
// chosen name.
std::filesystem::path chosenFile(Session& session);

// Replaces the raw table by an empty one for `individuals` rows after the
// heading row and `loci` loci, with "Population" and "Individual" in row 1.
// A file without an individual or without a locus is not data: a
// RunFailure. A table larger than memory allows, or one so much larger
// than the file that its bytes could fill only a small part of it, is a
// ConversionRefusal saying so. Either leaves the earlier table.
void sizeConvertedTable(Session& session, std::int64_t individuals, std::int64_t loci);

// The memory a converted table may take: half of the computer's memory.
std::uint64_t tableMemoryLimit();

// "Locus-k-1" and "Locus-k-2" into the heading row, for formats that do not
// name their loci.
void writeNumberedLocusHeadings(Session& session, std::int32_t loci);
// The locus name into both allele columns of locus k.
void writeLocusHeading(Session& session, std::int32_t locus, std::string_view name);

// An allele cell: the whole number as a number.
void setAllele(Session& session, std::int32_t row, std::int32_t col, std::int32_t value);

// The missing code of a converted table in which a 0 of the file is an
// allele: a text no allele token can be, and the raw-data form's own "?".
inline constexpr const char* kMissingBesideZero = "?";

// The allele cells of a format whose missing symbol is its own (ARLEQUIN's
// MissingData, the symbol a PEDIGREE user gives), so that a 0 in the file
// is an allele like any other. A token equal to the symbol, as text or, for
// a symbol that is a number, as a number ("-09" under "-9"), is a missing
// allele; any other is read by alleleValue. Missing alleles are 0, as in
// every converted table, until an allele 0 comes: from then on, and in the
// cells stored before it, they are kMissingBesideZero, so that no writer
// takes the allele 0 for missing data.
class AlleleCells {
public:
    AlleleCells(Session& session, std::string symbol);
    void store(std::int32_t row, std::int32_t col, std::string_view token, const TokenPlace& at);
    // The table's missing code once the cells are stored: "0", or
    // kMissingBesideZero after an allele 0.
    std::string_view missingCode() const { return zero_ ? kMissingBesideZero : "0"; }

private:
    bool missing(std::int32_t plainValue, std::string_view token) const;
    // Makes the missing alleles stored up to `row` kMissingBesideZero.
    void markMissingBesideZero(std::int32_t row);

    Session& session_;
    MissingSymbol symbol_;
    std::optional<double> symbolValue_;
    bool zero_ = false;
};

// Gives `popIDs` entries 0 to popNum, all empty. More populations than any
// file could name are a RunFailure.
void sizePopulationNames(Session& session, std::int64_t popNum);

// The finishing step: describes the converted table on the raw-data form
// (loci, heading row 1, data from row 2, population column 1, identifier
// column 2, first allele column 3, missing alleles `missingCode`: "0", or
// kMissingBesideZero in a table holding an allele 0), sets missingCode to
// it and copies the conversion form's output folder and base name to the
// Output Selections form. Options the readers do not set keep what the
// user left on the raw-data form.
void finishConversion(Session& session, std::int32_t lociNum, std::string_view missingCode = "0");

}  // namespace moltra::conversion
