#pragma once
// What every format reader shares: reading a file field by field, the shape
// of the converted table (a heading row, then one row per individual with
// its population in column 1, its identifier in column 2 and two columns per
// locus), and the finishing step that describes that table on the raw-data
// form and passes the output folder and base name on to the Output
// Selections form.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run_failure.h"
#include "core/text_reader.h"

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

// Reads a text file one field at a time: blanks and TABs at the start of a
// field are skipped, a comma or the end of a line ends a field, a field
// that starts with a double quote runs to the closing quote (what follows
// it up to the next comma is dropped). Blanks and TABs at the end of an
// unquoted field are not part of it, so "Pop " still marks a population.
// An empty line is one empty field; a line ending in a comma has an empty
// last field.
//
// Readers of formats whose titles, comments or names may hold commas take
// such lines whole (nextLine) and split only their data lines (split).
//
// Only text is read: a file holding NUL or other control bytes (binary
// data, UTF-16 without a byte-order mark) is a RunFailure as soon as such a
// byte is met, and a line longer than any data line is refused after
// kMaxLineBytes bytes rather than read whole.
class FieldReader {
public:
    static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 26;

    // Whether a line holding only blanks and TABs is an empty field or no
    // field at all.
    enum class BlankLines { AreFields, Skipped };

    // Throws RunFailure(FileRead) when the file cannot be opened.
    explicit FieldReader(const std::filesystem::path& path, BlankLines blankLines = BlankLines::AreFields);

    // The next field; false at the end of the file.
    bool next(std::string& field);
    // The same without a copy: the view stays valid until the next call.
    bool next(std::string_view& field);
    // The next line whole (blanks and TABs at its start and end dropped);
    // fields left over from a split line come first.
    bool nextLine(std::string& line);
    bool nextLine(std::string_view& line);
    // The next line exactly as written, for fixed-width fields; fields left
    // over from a split line come first.
    bool nextRaw(std::string& line);
    // Splits a line taken whole into fields: `line` becomes its first field
    // and the others are handed out next. No field of an earlier line may
    // be left over.
    void split(std::string& line);
    // Whether fields of a split line are still to come.
    bool midLine() const { return midLine_; }
    // Whether every field has been read.
    bool atEnd();

private:
    // The next line, checked to be text; false at the end of the file.
    bool readLine(std::string_view& line);
    bool fillFromNextLine();
    // The next field of the line, or the next line whole.
    bool nextRawView(std::string_view& line);

    LineReader lines_;
    // The fields not yet handed out are split from rest_ one at a time, as
    // they are asked for: rest_ views the line LineReader holds, or held_
    // for a line given to split(). An empty rest_ still holds one (empty)
    // field while midLine_ is true.
    std::string_view rest_;
    bool midLine_ = false;
    std::string held_;
    std::int64_t lineNumber_ = 0;
    bool skipBlank_ = false;
};

// The fields of one line as the reader splits it (for tests and for the
// readers' own token rules).
std::vector<std::string> splitFields(std::string_view line);

// Whether a character separates genotype tokens: a blank or a TAB.
inline bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The line without its leading and trailing blanks and TABs.
std::string_view trimmed(std::string_view line);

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

inline std::int32_t tokenValue(std::string_view token) {
    // Nine digits never overflow 32 bits.
    if (!token.empty() && token.size() <= 9) {
        std::int32_t value = 0;
        for (char c : token) {
            const auto digit = static_cast<unsigned char>(c - '0');
            if (digit > 9) return otherTokenValue(token);
            value = value * 10 + digit;
        }
        return value;
    }
    return otherTokenValue(token);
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

// Gives `popIDs` entries 0 to popNum, all empty. More populations than any
// file could name are a RunFailure.
void sizePopulationNames(Session& session, std::int64_t popNum);

// The finishing step: describes the converted table on the raw-data form
// (loci, heading row 1, data from row 2, population column 1, identifier
// column 2, first allele column 3, missing alleles "0"), sets missingCode to
// "0" and copies the conversion form's output folder and base name to the
// Output Selections form. Options the readers do not set keep what the user
// left on the raw-data form.
void finishConversion(Session& session, std::int32_t lociNum);

}  // namespace moltra::conversion
