#pragma once
// Reading raw-data text: whole lines, then the fields of one line.
//
// Lines end at CR LF, at LF alone and at CR alone, so files saved on any
// platform read the way the user sees them in an editor; a line end at the
// very end of the file does not start another (empty) line. A UTF-8
// byte-order mark at the start of the file is not part of the first line; a
// file that starts with a UTF-16 byte-order mark (what spreadsheets save as
// "Unicode text") is read as UTF-16 and handed out as UTF-8.
//
// The file is read in large blocks and each line is handed out as a view
// into the block, so reading costs no allocation per line or per field.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace moltra {

class LineReader {
public:
    // Throws RunFailure(FileRead) when the file cannot be opened.
    explicit LineReader(const std::filesystem::path& path, std::size_t blockSize = 1 << 20);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end; false at the end of the file. The
    // view stays valid until the next call. Throws RunFailure(FileRead) when
    // the file cannot be read.
    bool next(std::string_view& line);

    // Lines longer than `maxBytes` are handed out in pieces of that many
    // bytes, so that a file without line ends is never held whole; after
    // such a piece lineCut() is true until the next line.
    void limitLines(std::size_t maxBytes) { maxLine_ = maxBytes; }
    bool lineCut() const { return cut_; }
    // A NUL byte, which no text holds, ends reading with a RunFailure as
    // soon as it is met, however long its line.
    void refuseNul() { refuseNul_ = true; }

private:
    enum class Encoding { Bytes, Utf16LE, Utf16BE };

    // Reads more of the file behind the unread bytes; false at the end.
    bool fill();
    // Room for `more` bytes behind the unread ones.
    void makeRoom(std::size_t more);
    // Decodes the complete UTF-16 units of raw_ behind the unread bytes,
    // keeping an incomplete unit or pair unless `final`; returns the bytes added.
    std::size_t decodeUtf16(bool final);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // first unread byte
    std::size_t end_ = 0;    // one past the last byte read
    std::size_t blockSize_;
    bool eof_ = false;
    bool started_ = false;
    Encoding encoding_ = Encoding::Bytes;
    std::vector<char> raw_;  // UTF-16 bytes read but not yet decoded
    std::size_t maxLine_ = static_cast<std::size_t>(-1);
    bool cut_ = false;
    bool refuseNul_ = false;
};

// How the fields of a line are separated.
//
// - The delimiter separates fields; a delimiter of other than exactly one
//   character never matches, so each line is then a single field.
// - Blanks at the start of a line are skipped. In comma-separated text the
//   blanks at the start of every field are skipped.
// - A field that starts with a double quote runs to the closing quote: the
//   quotes are not part of it, a doubled quote inside stands for one quote,
//   and delimiters inside belong to the field. Text after the closing quote,
//   up to the next delimiter, is kept. An unclosed quote runs to the end of
//   the line; a line end always ends the row.
// - Every other character, a comma under another delimiter included, belongs
//   to its field; nothing is trimmed at the end of a field.
struct FieldFormat {
    std::string delimiter;

    bool commaSeparated() const { return delimiter == ","; }
};

class FieldSplitter {
public:
    explicit FieldSplitter(FieldFormat format);

    // Splits `line` into at most `maxFields` fields (all of them when
    // maxFields is 0). The views stay valid until the next call and as long
    // as `line` does.
    const std::vector<std::string_view>& split(std::string_view line, std::size_t maxFields = 0);
    // The number of fields of `line`.
    std::size_t count(std::string_view line);

private:
    template <class OnField>
    void walk(std::string_view line, std::size_t maxFields, OnField&& onField);

    FieldFormat format_;
    bool hasDelimiter_;
    char delimiter_;
    std::vector<std::string_view> fields_;
    std::string unquoted_;
};

}  // namespace moltra
