#include "core/output_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/byte_words.h"
#include "core/run_failure.h"

namespace moltra {

std::string outputFileName(std::string_view folder, std::string_view baseName, std::string_view suffix) {
    // An empty folder box would otherwise put the files at the top of the
    // filesystem; the run stops at the first file instead.
    if (folder.empty())
        throw RunFailure(RunFailure::Kind::FileWrite, "The file '" + std::string(baseName) + std::string(suffix) +
                                                          "' could not be opened for writing: no output folder was given.");
    std::string path(folder);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || path.back() != '/') path += '/';
    // The base name is the user's text and some writers build it from table
    // values: whatever it holds, the file stays in the folder.
    std::string name = fileNamePart(baseName) + fileNamePart(suffix);
    if (name == "." || name == "..") name.assign(name.size(), '_');  // the folder itself, the one above
    path += name;
    return path;
}

std::string fileNamePart(std::string_view value) {
    std::string part(value);
    for (char& c : part)
        if (c == '/' || c == '\0') c = '_';
    return part;
}

std::string FileNameParts::of(std::string_view value) {
    const std::string part = fileNamePart(value);
    auto lower = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    std::string candidate = part;
    for (int n = 2; !taken_.insert(lower(candidate)).second; ++n) candidate = part + "~" + std::to_string(n);
    return candidate;
}

namespace {

// Windows-1252 bytes 0x80..0x9F and the code points they stand for; the
// five codes Windows-1252 leaves unassigned stand for the C1 controls of
// the same value, as Windows maps them.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Strict UTF-8: an overlong form, a surrogate or a code point beyond
// U+10FFFF means the text is not UTF-8. (The Windows-1252 bytes C0 A0, a
// capital A grave and a no-break space, would otherwise become one blank.)
bool decodeUtf8(std::string_view s, std::u32string& out) {
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return false;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 2) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return true;
}

}  // namespace

char32_t fromWindows1252(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte; }

namespace {

bool isAscii(std::string_view text) { return bytewords::isAscii(text); }

}  // namespace

std::size_t textCutPoint(std::string_view text, std::size_t n) {
    if (text.size() <= n) return text.size();
    if (isAscii(text)) return n;
    std::u32string unused;
    if (!decodeUtf8(text, unused)) return n;
    // Valid UTF-8: step over n characters, each a lead byte and its
    // continuation bytes.
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < text.size(); ++k) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::size_t textLength(std::string_view text) {
    if (isAscii(text)) return text.size();
    std::u32string cps;
    return decodeUtf8(text, cps) ? cps.size() : text.size();
}

void padToLength(std::string& text, std::size_t n) {
    const std::size_t length = textLength(text);
    if (length < n) text.append(n - length, ' ');
}

std::string toWindows1252(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    std::u32string cps;
    if (!decodeUtf8(utf8, cps)) return std::string(utf8);
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == cp) mapped = static_cast<char>(0x80 + k);
        out.push_back(mapped);
    }
    return out;
}

LineWriter::LineWriter(const std::string& path, Mode mode, Encoding encoding, LineEnd lineEnd)
    : path_(path), encoding_(encoding), lfOnly_(lineEnd == LineEnd::Lf) {
    file_ = std::fopen(path.c_str(), mode == Mode::Append ? "ab" : "wb");
    if (!file_)
        throw RunFailure(RunFailure::Kind::FileWrite,
                         "The file '" + path + "' could not be opened for writing: " + std::strerror(errno) + ".");
    buffer_.reserve(1 << 16);
}

LineWriter::~LineWriter() {
    try {
        close();
    } catch (...) {
        // A failure while unwinding has been reported by the first failure.
    }
}

LineWriter& LineWriter::put(std::string_view text) {
    if (encoding_ == Encoding::Windows1252 && !isAscii(text))
        buffer_ += toWindows1252(text);
    else
        buffer_ += text;
    if (buffer_.size() >= (1 << 16)) flushBuffer();
    return *this;
}

LineWriter& LineWriter::put(char c) {
    buffer_.push_back(c);
    return *this;
}

LineWriter& LineWriter::put(long long number) {
    buffer_ += std::to_string(number);
    return *this;
}

LineWriter& LineWriter::endLine() {
    if (lfOnly_)
        buffer_ += '\n';
    else
        buffer_ += "\r\n";
    if (buffer_.size() >= (1 << 16)) flushBuffer();
    return *this;
}

LineWriter& LineWriter::line(std::string_view text) { return put(text).endLine(); }

std::string& LineWriter::openLine() {
    open_ = buffer_.size();
    return buffer_;
}

LineWriter& LineWriter::closeLine() {
    const std::string_view text = std::string_view(buffer_).substr(open_);
    if (encoding_ == Encoding::Windows1252 && !isAscii(text)) {
        std::string converted = toWindows1252(text);
        buffer_.resize(open_);
        buffer_ += converted;
    }
    return endLine();
}

void LineWriter::flushBuffer() {
    if (!file_ || buffer_.empty()) return;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
        buffer_.clear();
        throw RunFailure(RunFailure::Kind::FileWrite, "The file '" + path_ + "' could not be written.");
    }
    buffer_.clear();
}

void LineWriter::close() {
    if (!file_) return;
    std::FILE* f = file_;
    try {
        flushBuffer();
    } catch (...) {
        file_ = nullptr;
        std::fclose(f);
        throw;
    }
    file_ = nullptr;
    if (std::fclose(f) != 0)
        throw RunFailure(RunFailure::Kind::FileWrite, "The file '" + path_ + "' could not be written.");
}

}  // namespace moltra
