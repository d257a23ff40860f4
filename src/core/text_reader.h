#pragma once
// Reading raw-data text: whole lines, records, then the fields of a record.
//
// Lines end at CR LF, at LF alone and at CR alone, so files saved on any
// platform read the way the user sees them in an editor; a line end at the
// very end of the file does not start another (empty) line.
//
// Text is handed out as UTF-8, whatever the file holds: a file that is valid
// UTF-8 is read as it stands (a byte-order mark at its start dropped), any
// other file as Windows-1252, the code page of text saved on Windows; a file
// that starts with a UTF-16 byte-order mark (what spreadsheets save as
// "Unicode text") is read as UTF-16.
//
// The file is read in large blocks and each line is handed out as a view
// into the block, so reading costs no allocation per line or per field.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace moltra {

class LineReader {
public:
    // Throws RunFailure(FileRead) when the file cannot be opened. With
    // `refuseNul`, a NUL byte (which no text file holds, and which UTF-16
    // text without a byte-order mark is full of) is a RunFailure(FileRead)
    // as soon as the block that holds it is read.
    explicit LineReader(const std::filesystem::path& path, std::size_t blockSize = 1 << 20, bool refuseNul = false);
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
    void refuseNul() {
        refuseNul_ = true;
        // Bytes read from now on are checked as each block comes in; only
        // bytes already held need a look line by line.
        uncheckedEnd_ = end_;
    }

private:
    enum class Encoding { Bytes, Utf16LE, Utf16BE };
    enum class ByteText { Unknown, Utf8, Windows1252 };

    // Reads more of the file behind the unread bytes; false at the end.
    bool fill();
    // Room for `more` bytes behind the unread ones.
    void makeRoom(std::size_t more);
    // Decodes the complete UTF-16 units of raw_ behind the unread bytes,
    // keeping an incomplete unit or pair unless `final`; returns the bytes added.
    std::size_t decodeUtf16(bool final);
    // The first CR or LF of the buffer at or after `from`, or end_.
    std::size_t lineEnd(std::size_t from);
    // Throws when `n` bytes at `at` hold a NUL and NUL bytes are refused.
    void checkNul(const char* at, std::size_t n) const;
    // The line as UTF-8: decided for the whole file at its first byte
    // beyond ASCII (lines before it read the same either way).
    std::string_view asUtf8(std::string_view line);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;  // bytes buffer_ can hold
    std::size_t begin_ = 0;  // first unread byte
    std::size_t end_ = 0;    // one past the last byte read
    std::size_t blockSize_;
    bool eof_ = false;
    bool started_ = false;
    Encoding encoding_ = Encoding::Bytes;
    std::vector<char> raw_;  // UTF-16 bytes read but not yet decoded
    ByteText byteText_ = ByteText::Unknown;
    std::string decoded_;  // the last line of a Windows-1252 file, as UTF-8
    std::size_t maxLine_ = static_cast<std::size_t>(-1);
    bool cut_ = false;
    bool refuseNul_ = false;
    std::size_t uncheckedEnd_ = 0;
    // What lineEnd() knows of the LFs ahead: none in [from, lfAt_), and an LF
    // at lfAt_ when lfAt_ < lfSought_; when lfAt_ == lfSought_ the bytes from
    // there on have not been looked at yet.
    std::size_t lfAt_ = 0;
    std::size_t lfSought_ = 0;  // bytes of buffer_ before this were read before NUL bytes were refused
};

// Whether a file's bytes, a UTF-8 byte-order mark aside, are valid UTF-8.
// Throws RunFailure(FileRead) when the file cannot be read.
bool isUtf8File(const std::filesystem::path& path);

// How the fields of a record are separated.
//
// - The delimiter separates fields; a delimiter of other than exactly one
//   character never matches, so each line is then a single field.
// - Blanks at the start of a record are skipped. In comma-separated text the
//   blanks at the start of every field are skipped.
// - A field that starts with a double quote runs to the closing quote: the
//   quotes are not part of it, a doubled quote inside stands for one quote,
//   and delimiters and line ends inside belong to the field (a spreadsheet
//   cell of two lines). Text after a closing quote on the same line, up to
//   the next delimiter, is kept. A closing quote on a later line must end
//   the field (a delimiter or a line end follows it).
// - A quote that has no closing quote is an ordinary character, so a stray
//   quote at the start of a field costs the user nothing but the quote.
// - Every other character, a comma under another delimiter included, belongs
//   to its field; nothing is trimmed at the end of a field.
struct FieldFormat {
    std::string delimiter;

    bool commaSeparated() const { return delimiter == ","; }
};

class FieldSplitter {
public:
    // What follows an opening quote: where it closes, or why it does not.
    struct Quote {
        enum { Closed, Unclosed, Ordinary } state;
        std::size_t closing;  // the position of the closing quote when Closed
    };
    // The closing quote of a field whose opening quote stands just before
    // `from`. Unclosed: no closing quote yet, a line that follows might hold
    // it. Ordinary: none can, the opening quote is an ordinary character.
    // A `searchFrom` beyond `from` says that no closing quote stands before
    // it and a line end stands at it (a record grown line by line).
    static Quote closingQuote(std::string_view text, std::size_t from, const FieldFormat& format,
                              std::size_t searchFrom = 0);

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
    // walk() of a line without quotes under a one-character delimiter.
    template <class OnField>
    void splitPlain(std::string_view line, std::size_t maxFields, bool skipFieldBlanks, OnField& onField) const;

    FieldFormat format_;
    bool hasDelimiter_;
    char delimiter_;
    std::vector<std::string_view> fields_;
    std::string unquoted_;
};

// The records of a text: one line each, or several lines joined by a line
// feed where a quoted field runs across line ends. A quoted field is sought
// across at most kQuotedSpan bytes of following lines (a spreadsheet cell
// holds at most 32,767 characters); beyond that its quote is ordinary.
class RecordReader {
public:
    static constexpr std::size_t kQuotedSpan = 256 * 1024;

    RecordReader(LineReader& lines, FieldFormat format);
    // The next record; false at the end. The view stays valid until the
    // next call.
    bool next(std::string_view& record);

private:
    bool nextLine(std::string_view& line);

    LineReader& lines_;
    FieldFormat format_;
    std::string record_;
    std::string held_;                // a line taken back from pending_
    std::vector<std::string> pending_;  // lines read ahead, last one first
};

}  // namespace moltra
