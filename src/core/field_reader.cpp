#include "core/field_reader.h"

#include <stdexcept>

#include "core/byte_words.h"

namespace moltra {

namespace {

// Bytes that no text file holds: NUL and the control characters other than
// TAB, the line ends, VT, FF and the old end-of-file mark (Ctrl-Z). UTF-16
// text without a byte-order mark is full of NULs.
bool isTextByte(unsigned char c) {
    return c >= 0x20 || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A;
}

bool isTextLine(std::string_view line) {
    // A word with a byte below 0x20 is marked (with bytes above it, now and
    // then: those words are looked at byte by byte).
    return bytewords::everyBytePasses(
        line, [](std::uint64_t word) { return bytewords::below(word, 0x20); }, isTextByte);
}

// Takes the first field off `rest`, as splitFields splits a line; `more`
// says whether a field (perhaps empty) follows it.
std::string_view takeField(std::string_view& rest, bool& more) {
    const std::string_view line = rest;
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n && isBlankOrTab(line[i])) ++i;
    std::string_view field;
    if (i < n && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) {
            field = line.substr(i + 1);
            i = n;
        } else {
            field = line.substr(i + 1, close - i - 1);
            const std::size_t comma = line.find(',', close + 1);
            i = comma == std::string_view::npos ? n : comma;
        }
    } else {
        std::size_t comma = line.find(',', i);
        if (comma == std::string_view::npos) comma = n;
        std::size_t end = comma;
        while (end > i && isBlankOrTab(line[end - 1])) --end;
        field = line.substr(i, end - i);
        i = comma;
    }
    more = i < n;  // a comma: a field follows it
    rest = more ? line.substr(i + 1) : std::string_view();
    return field;
}

}  // namespace

std::string withThousands(std::uint64_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string_view trimmed(std::string_view line) {
    std::size_t b = 0, e = line.size();
    while (b < e && isBlankOrTab(line[b])) ++b;
    while (e > b && isBlankOrTab(line[e - 1])) --e;
    return line.substr(b, e - b);
}

std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    for (bool more = true; more;) fields.emplace_back(takeField(line, more));
    return fields;
}

FieldReader::FieldReader(const std::filesystem::path& path, BlankLines blankLines)
    : lines_(path), skipBlank_(blankLines == BlankLines::Skipped) {
    lines_.limitLines(kMaxLineBytes);
    lines_.refuseNul();
}

bool FieldReader::readLine(std::string_view& line) {
    for (;;) {
        if (!lines_.next(line)) return false;
        ++lineNumber_;
        if (!isTextLine(line))
            throw RunFailure(RunFailure::Kind::Other,
                             "Line " + std::to_string(lineNumber_) + " holds bytes that no text file holds.");
        if (lines_.lineCut())
            throw FileRefusal("Line " + std::to_string(lineNumber_) + " of the file is longer than " +
                              withThousands(kMaxLineBytes) +
                              " characters, longer than any line of a file that can be converted.");
        if (skipBlank_ && trimmed(line).empty()) continue;
        return true;
    }
}

bool FieldReader::fillFromNextLine() {
    if (!readLine(rest_)) return false;
    midLine_ = true;  // an empty line is one empty field
    return true;
}

bool FieldReader::next(std::string_view& field) {
    if (!midLine_ && !fillFromNextLine()) return false;
    field = takeField(rest_, midLine_);
    return true;
}

bool FieldReader::next(std::string& field) {
    std::string_view view;
    if (!next(view)) return false;
    field.assign(view);
    return true;
}

bool FieldReader::nextRawView(std::string_view& line) {
    if (midLine_) {
        line = takeField(rest_, midLine_);
        return true;
    }
    return readLine(line);
}

bool FieldReader::nextLine(std::string_view& line) {
    if (!nextRawView(line)) return false;
    line = trimmed(line);
    return true;
}

bool FieldReader::nextLine(std::string& line) {
    std::string_view view;
    if (!nextLine(view)) return false;
    line.assign(view);
    return true;
}

bool FieldReader::nextRaw(std::string& line) {
    std::string_view view;
    if (!nextRawView(view)) return false;
    line.assign(view);
    return true;
}

void FieldReader::split(std::string& line) {
    if (midLine_) throw std::logic_error("FieldReader::split: fields of an earlier line are left over");
    held_.swap(line);
    rest_ = held_;
    line.assign(takeField(rest_, midLine_));
}

bool FieldReader::atEnd() { return !midLine_ && !fillFromNextLine(); }

}  // namespace moltra
