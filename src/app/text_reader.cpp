#include "app/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/run_failure.h"
#include "core/utf16.h"

namespace moltra {

namespace {

std::string readFailure(const std::filesystem::path& path, const char* what) {
    std::string reason = errno ? std::strerror(errno) : "unknown error";
    return std::string(what) + " '" + path.string() + "': " + reason + ".";
}

}  // namespace

LineReader::LineReader(const std::filesystem::path& path, std::size_t blockSize)
    : path_(path), blockSize_(blockSize < 4 ? 4 : blockSize) {
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) throw RunFailure(RunFailure::Kind::FileRead, readFailure(path, "Cannot open"));
    buffer_.resize(blockSize_);
}

LineReader::~LineReader() {
    if (file_) std::fclose(file_);
}

void LineReader::makeRoom(std::size_t more) {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() - end_ < more) buffer_.resize(std::max(buffer_.size() * 2, end_ + more));
}

bool LineReader::fill() {
    if (eof_) return false;
    if (encoding_ == Encoding::Bytes) {
        makeRoom(buffer_.size() == end_ - begin_ ? buffer_.size() : 1);  // a line longer than a block grows it
        errno = 0;
        std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
        if (got == 0) {
            if (std::ferror(file_)) throw RunFailure(RunFailure::Kind::FileRead, readFailure(path_, "Cannot read"));
            eof_ = true;
            return false;
        }
        end_ += got;
        return true;
    }
    for (;;) {
        std::size_t kept = raw_.size();
        raw_.resize(kept + blockSize_);
        errno = 0;
        std::size_t got = std::fread(raw_.data() + kept, 1, blockSize_, file_);
        raw_.resize(kept + got);
        if (got == 0) {
            if (std::ferror(file_)) throw RunFailure(RunFailure::Kind::FileRead, readFailure(path_, "Cannot read"));
            eof_ = true;
            return decodeUtf16(true) > 0;
        }
        if (decodeUtf16(false) > 0) return true;
    }
}

std::size_t LineReader::decodeUtf16(bool final) {
    // Each unit of two bytes gives at most three bytes of UTF-8, a pair four.
    makeRoom(raw_.size() / 2 * 3 + 3);
    const auto* in = reinterpret_cast<const unsigned char*>(raw_.data());
    const std::size_t n = raw_.size();
    const bool little = encoding_ == Encoding::Utf16LE;
    auto unitAt = [in, little](std::size_t k) -> char32_t {
        const unsigned char* u = in + 2 * k;
        return little ? u[0] | (u[1] << 8) : (u[0] << 8) | u[1];
    };
    char* out = buffer_.data() + end_;
    char* const start = out;
    std::size_t i = 2 * putUtf16(out, n / 2, unitAt, final);
    if (final && i < n) {  // an odd byte at the end
        out = putUtf8(out, kReplacementCharacter);
        i = n;
    }
    raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(i));
    const auto added = static_cast<std::size_t>(out - start);
    end_ += added;
    return added;
}

bool LineReader::next(std::string_view& line) {
    if (!started_) {
        started_ = true;
        while (end_ < 3 && fill()) {
        }
        const char* d = buffer_.data();
        if (end_ >= 3 && std::memcmp(d, "\xEF\xBB\xBF", 3) == 0) {
            begin_ = 3;
        } else if (end_ >= 2 && (std::memcmp(d, "\xFF\xFE", 2) == 0 || std::memcmp(d, "\xFE\xFF", 2) == 0)) {
            encoding_ = d[0] == '\xFF' ? Encoding::Utf16LE : Encoding::Utf16BE;
            raw_.assign(buffer_.begin() + 2, buffer_.begin() + static_cast<std::ptrdiff_t>(end_));
            begin_ = end_ = 0;
            decodeUtf16(eof_);
        }
    }
    cut_ = false;
    std::size_t scanned = 0;  // bytes after begin_ already known to hold no line end
    for (;;) {
        const char* data = buffer_.data();
        std::size_t p = begin_ + scanned;
        while (p < end_ && data[p] != '\r' && data[p] != '\n') ++p;
        if (refuseNul_ && std::memchr(data + begin_ + scanned, '\0', p - begin_ - scanned))
            throw RunFailure(RunFailure::Kind::Other, "The file '" + path_.filename().string() +
                                                          "' holds NUL bytes, which no text file holds.");
        if (p < end_) {
            if (data[p] == '\r' && p + 1 == end_ && !eof_) {
                // CR at the end of the block: the next block may start with its LF.
                scanned = p - begin_;
                fill();
                continue;
            }
            line = std::string_view(data + begin_, p - begin_);
            begin_ = p + 1;
            if (data[p] == '\r' && begin_ < end_ && data[begin_] == '\n') ++begin_;
            return true;
        }
        scanned = end_ - begin_;
        if (scanned > maxLine_) {
            line = std::string_view(buffer_.data() + begin_, maxLine_);
            begin_ += maxLine_;
            cut_ = true;
            return true;
        }
        if (!fill()) {
            if (begin_ == end_) return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return true;
        }
    }
}

FieldSplitter::FieldSplitter(FieldFormat format)
    : format_(std::move(format)),
      hasDelimiter_(format_.delimiter.size() == 1),
      delimiter_(hasDelimiter_ ? format_.delimiter[0] : '\0') {}

template <class OnField>
void FieldSplitter::walk(std::string_view line, std::size_t maxFields, OnField&& onField) {
    // Unquoted field texts are built here; it never needs more room than the
    // line, so reserving that much keeps the views into it valid.
    unquoted_.clear();
    unquoted_.reserve(line.size());
    const bool skipFieldBlanks = format_.commaSeparated();
    const std::size_t n = line.size();
    std::size_t i = 0;
    std::size_t fields = 0;
    while (i < n && line[i] == ' ') ++i;
    for (;;) {
        if (skipFieldBlanks)
            while (i < n && line[i] == ' ') ++i;
        std::string_view field;
        if (i < n && line[i] == '"') {
            std::size_t start = unquoted_.size();
            ++i;
            for (;;) {
                std::size_t q = line.find('"', i);
                if (q == std::string_view::npos) {  // unclosed: runs to the end of the line
                    unquoted_.append(line.substr(i));
                    i = n;
                    break;
                }
                unquoted_.append(line.substr(i, q - i));
                if (q + 1 < n && line[q + 1] == '"') {  // a doubled quote
                    unquoted_.push_back('"');
                    i = q + 2;
                    continue;
                }
                i = q + 1;
                break;
            }
            std::size_t rest = hasDelimiter_ ? line.find(delimiter_, i) : std::string_view::npos;
            if (rest == std::string_view::npos) rest = n;
            unquoted_.append(line.substr(i, rest - i));
            i = rest;
            field = std::string_view(unquoted_).substr(start);
        } else {
            std::size_t d = hasDelimiter_ ? line.find(delimiter_, i) : std::string_view::npos;
            if (d == std::string_view::npos) d = n;
            field = line.substr(i, d - i);
            i = d;
        }
        onField(field);
        ++fields;
        if (i >= n || (maxFields != 0 && fields >= maxFields)) return;
        ++i;  // past the delimiter; a line ending in one has an empty last field
    }
}

const std::vector<std::string_view>& FieldSplitter::split(std::string_view line, std::size_t maxFields) {
    fields_.clear();
    walk(line, maxFields, [this](std::string_view f) { fields_.push_back(f); });
    return fields_;
}

std::size_t FieldSplitter::count(std::string_view line) {
    std::size_t n = 0;
    walk(line, 0, [&n](std::string_view) { ++n; });
    return n;
}

}  // namespace moltra
