#pragma once
// Reading a text file one field at a time, lazily: the fields of a line are
// split off as they are asked for, so a line of a million genotypes is
// never held as a list of fields.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_failure.h"
#include "core/text_reader.h"

namespace moltra {

// A file refused for a reason the user can act on (a line longer than any
// line of data): the message says that reason, where other failures of a
// file that is not of its format get a general message.
class FileRefusal : public RunFailure {
public:
    explicit FileRefusal(const std::string& text) : RunFailure(RunFailure::Kind::Other, text) {}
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
// byte is met, and a line longer than any data line is a FileRefusal after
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
    // The number of the line, from 1, that the last field came from (or
    // that atEnd looked into), as an editor counts lines: blank lines
    // count, skipped or not.
    std::int64_t lineNumber() const { return lineNumber_; }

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

// A count as the messages write it, in groups of three digits: "67,108,864".
std::string withThousands(std::uint64_t n);

}  // namespace moltra
