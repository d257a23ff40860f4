#pragma once
// What every format reader shares: reading a file field by field, the shape
// of the converted table (a heading row, then one row per individual with
// its population in column 1, its identifier in column 2 and two columns per
// locus), and the finishing step that describes that table on the raw-data
// form and passes the output folder and base name on to the Output
// Selections form.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_reader.h"

namespace moltra {
class Session;
}

namespace moltra::conversion {

// Reads a text file one field at a time: blanks and TABs at the start of a
// field are skipped, a comma or the end of a line ends a field, a field
// that starts with a double quote runs to the closing quote (what follows
// it up to the next comma is dropped). Blanks and TABs at the end of an
// unquoted field are not part of it, so "Pop " still marks a population.
// An empty line is one empty field; a line ending in a comma has an empty
// last field.
class FieldReader {
public:
    // Throws RunFailure(FileRead) when the file cannot be opened.
    explicit FieldReader(const std::filesystem::path& path);

    // The next field; false at the end of the file.
    bool next(std::string& field);
    // Whether every field has been read.
    bool atEnd();

private:
    bool fillFromNextLine();

    LineReader lines_;
    std::deque<std::string> pending_;
};

// The fields of one line as the reader splits it (for tests and for the
// readers' own token rules).
std::vector<std::string> splitFields(std::string_view line);

// Whether a character separates genotype tokens: a blank or a TAB.
inline bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The tokens of a line: runs of characters other than blanks, TABs and the
// characters of `more`. The views point into `line`.
std::vector<std::string_view> splitTokens(std::string_view line, std::string_view more = {});

// The whole-number value of a token: a number with a fraction is rounded
// half to even; a token that is not a number is a RunFailure naming it.
std::int32_t tokenValue(std::string_view token);

// The run of digits at the start of a text as a whole number (counts and
// sizes that may be followed by a comment); a text that does not start with
// a digit is a RunFailure naming `what`.
std::int32_t leadingDigits(std::string_view text, std::string_view what);

// The file the conversion form has chosen: its file list's folder and the
// chosen name.
std::filesystem::path chosenFile(Session& session);

// Replaces the raw table by an empty one for `individuals` rows after the
// heading row and `loci` loci, with "Population" and "Individual" in row 1.
// Counts that are negative or too large for memory are a RunFailure and
// leave the earlier table.
void sizeConvertedTable(Session& session, std::int64_t individuals, std::int64_t loci);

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
