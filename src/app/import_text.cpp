#include "app/import_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/run_failure.h"

namespace moltra {

namespace {

struct Counted {
    std::int64_t rows = 0;            // up to the last record that holds data
    std::size_t firstLineFields = 0;
    std::int64_t filledCells = 0;     // cells the rows reach, at most colCount each
};

bool holdsNoData(std::string_view record, const FieldFormat& format) {
    for (char c : record)
        if (c != ' ' && c != '\t' && !(format.delimiter.size() == 1 && c == format.delimiter[0])) return false;
    return true;
}

// How many bytes of `text` are `c`, eight bytes at a time: each byte of
// a word is marked 0x80 when it matches (exactly, no borrow crosses bytes),
// and the marks add up in the word's bytes for up to 255 words.
std::size_t countByte(std::string_view text, char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kLows = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t pattern = static_cast<unsigned char>(c) * kOnes;
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t count = 0, i = 0;
    while (i + 8 <= n) {
        std::uint64_t lanes = 0;
        for (std::size_t words = 0; words < 255 && i + 8 <= n; ++words, i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            word ^= pattern;
            lanes += (~(((word & kLows) + kLows) | word) >> 7) & kOnes;
        }
        // Each lane holds at most 255 marks.
        for (; lanes != 0; lanes >>= 8) count += lanes & 0xFF;
    }
    for (; i < n; ++i) count += p[i] == c;
    return count;
}

// The fields of a record as a cheap upper bound: its delimiters plus one.
std::int64_t fieldsAtMost(std::string_view record, const FieldFormat& format) {
    if (format.delimiter.size() != 1) return 1;
    return static_cast<std::int64_t>(countByte(record, format.delimiter[0])) + 1;
}

Counted countSource(const TextSource& source, std::int32_t colCount) {
    Counted c;
    LineReader lines(source.path, 1 << 20, true);
    RecordReader records(lines, source.format);
    FieldSplitter splitter(source.format);
    std::string_view record;
    std::int64_t seen = 0;
    std::int64_t filled = 0;
    while (records.next(record)) {
        if (seen == 0) c.firstLineFields = splitter.count(record);
        ++seen;
        filled += std::min<std::int64_t>(fieldsAtMost(record, source.format), std::max(colCount, 1));
        if (!holdsNoData(record, source.format)) {
            c.rows = seen;
            c.filledCells = filled;
        }
    }
    return c;
}

// The table holds every row at full width; a source whose rows would be
// mostly cells that no line reaches is not a table of genotypes (a file of
// many short lines under a wide first line), and would take memory out of
// all proportion to its size.
void checkSparse(const TextSource& source, const Counted& counted, std::int32_t colCount) {
    constexpr std::int64_t kFree = std::int64_t{1} << 22;  // cells any file may have
    constexpr std::int64_t kRatio = 8;
    const std::int64_t cells = (counted.rows + 1) * (std::int64_t{colCount} + 1);
    if (cells <= kFree || cells <= kRatio * counted.filledCells) return;
    throw RunFailure(RunFailure::Kind::Other,
                     "The file '" + source.path.string() + "' has " + std::to_string(counted.rows) +
                         " lines, but they hold at most " + std::to_string(counted.filledCells) + " of the " +
                         std::to_string(counted.rows * colCount) +
                         " fields the specification asks for: it is not a table of this shape.");
}

[[noreturn]] void changedWhileReading(const TextSource& source) {
    throw RunFailure(RunFailure::Kind::FileRead,
                     "The file '" + source.path.string() + "' changed while it was being read.");
}

}  // namespace

TextImportResult importDelimitedText(const TextSource& source, std::int32_t colCount, RawTable& table) {
    Counted counted = countSource(source, colCount);
    if (counted.rows == 0 && !source.emptyMeansTooFewColumns) return TextImportResult::Empty;
    if (colCount > 0 && counted.firstLineFields < static_cast<std::size_t>(colCount))
        return TextImportResult::TooFewColumns;
    if (counted.rows > std::numeric_limits<std::int32_t>::max() - 1)
        throw RunFailure(RunFailure::Kind::Overflow, "The file '" + source.path.string() + "' has too many lines.");
    checkSparse(source, counted, colCount);

    const auto lastRow = static_cast<std::int32_t>(counted.rows);
    table.reset(lastRow, colCount);

    LineReader lines(source.path, 1 << 20, true);
    RecordReader records(lines, source.format);
    FieldSplitter splitter(source.format);
    std::string_view record;
    std::int32_t row = 0;
    while (row < lastRow && records.next(record)) {
        ++row;
        if (colCount == 0) continue;
        const auto& fields = splitter.split(record, static_cast<std::size_t>(colCount));
        std::int32_t col = 0;
        for (std::string_view field : fields) table.setText(row, ++col, field);
    }
    if (row != lastRow) changedWhileReading(source);
    return TextImportResult::Read;
}

}  // namespace moltra
