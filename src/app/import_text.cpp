#include "app/import_text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/byte_words.h"
#include "core/run_failure.h"

namespace moltra {

namespace {

struct Counted {
    std::int64_t rows = 0;            // up to the last record that holds data
    std::int64_t records = 0;         // blank ones under the last included
    std::size_t firstLineFields = 0;
    std::int64_t filledCells = 0;     // cells the rows reach, at most colCount each
    std::int64_t unreadColumns = 0;    // of the first data line
    bool dataLineSeen = false;
};

bool holdsNoData(std::string_view record, const FieldFormat& format) {
    for (char c : record)
        if (c != ' ' && c != '\t' && !(format.delimiter.size() == 1 && c == format.delimiter[0])) return false;
    return true;
}

// The fields of a record as a cheap upper bound: its delimiters plus one.
std::int64_t fieldsAtMost(std::string_view record, const FieldFormat& format) {
    if (format.delimiter.size() != 1) return 1;
    return static_cast<std::int64_t>(bytewords::count(record, format.delimiter[0])) + 1;
}

// The table holds every row at full width; a source whose rows would be
// mostly cells that no line reaches is not a table of genotypes (a file of
// many short lines under a wide first line), and would take memory out of
// all proportion to its size.
constexpr std::int64_t kFree = std::int64_t{1} << 22;  // cells any file may have
constexpr std::int64_t kRatio = 8;

void checkSparse(const TextSource& source, const Counted& counted, std::int32_t colCount) {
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

// The table filled as the records come, so that the file is read once. It
// is made when the second record of data comes, for as many rows as the
// bytes per record after the first (a heading, often of other lengths)
// promise, and grows when that falls short. It never takes more cells than
// the file has bytes, nor more than the sparse-table rule allows the fields
// read so far beyond that: a file that is no table of this shape makes it
// give up (the file is then counted to its end and read again, as the rule
// asks) before it takes memory out of proportion to the file. Records that
// hold no data are held back until a record of data follows them, so that
// the lines under the table are never stored.
class GrowingTable {
public:
    GrowingTable(const TextSource& source, std::int32_t colCount) : colCount_(colCount), splitter_(source.format) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(source.path, error);
        fileBytes_ = error ? 0 : static_cast<std::uint64_t>(size);
    }

    bool filling() const { return filling_; }
    // Stops filling: the table is dropped.
    void giveUp() {
        filling_ = false;
        table_ = RawTable();
        held_.clear();
        held_.shrink_to_fit();
        heldEnds_.clear();
        heldEnds_.shrink_to_fit();
    }

    // Record number `row`, `filled` the fields all records up to it reach.
    void add(std::string_view record, std::int64_t row, bool data, std::int64_t filled) {
        bytes_ += record.size() + 1;
        if (row == 1) firstBytes_ = bytes_;
        if (!filling_) return;
        if (!data || (!made_ && row == 1)) {
            // Blank lines by the million are no table; the counts refuse them.
            if (held_.size() + record.size() + heldEnds_.size() * sizeof(std::size_t) >= kMostHeldBytes)
                return giveUp();
            if (heldEnds_.empty()) firstHeld_ = row;
            held_.append(record);
            heldEnds_.push_back(held_.size());
            return;
        }
        if (!makeRoom(row, filled)) return;
        putHeld(row);
        put(static_cast<std::int32_t>(row), record);
    }

    // The table of the first `rows` records.
    RawTable take(std::int32_t rows) {
        if (made_) {
            table_.resizeRows(rows);
        } else {
            table_.reset(rows, colCount_);
            putHeld(std::int64_t{rows} + 1);
        }
        return std::move(table_);
    }

private:
    static constexpr std::size_t kMostHeldBytes = std::size_t{1} << 24;

    void put(std::int32_t row, std::string_view record) {
        const auto& fields = splitter_.split(record, static_cast<std::size_t>(colCount_));
        std::int32_t col = 0;
        for (std::string_view field : fields) table_.setText(row, ++col, field);
    }

    // The records held, as rows from firstHeld_ up to the row before `end`.
    void putHeld(std::int64_t end) {
        std::int64_t row = firstHeld_;
        std::size_t start = 0;
        for (std::size_t k = 0; k < heldEnds_.size() && row < end; ++k, ++row) {
            put(static_cast<std::int32_t>(row), std::string_view(held_).substr(start, heldEnds_[k] - start));
            start = heldEnds_[k];
        }
        held_.clear();
        heldEnds_.clear();
    }

    bool makeRoom(std::int64_t row, std::int64_t filled) {
        if (made_ && row <= table_.lastRow()) return true;
        const std::int64_t width = std::int64_t{colCount_} + 1;
        const std::int64_t cells = std::max({kFree, kRatio * filled, static_cast<std::int64_t>(fileBytes_)});
        const std::int64_t most = std::min<std::int64_t>(cells / width - 1, std::numeric_limits<std::int32_t>::max() - 1);
        if (row > most) {
            giveUp();
            return false;
        }
        // The rows still to come, from the bytes per record after the first
        // so far, and a little more, so that an estimate a little short
        // needs no copy.
        std::int64_t rows = row;
        if (fileBytes_ > bytes_ && row > 1)
            rows += static_cast<std::int64_t>((fileBytes_ - bytes_) /
                                              ((bytes_ - firstBytes_) / static_cast<std::uint64_t>(row - 1) + 1));
        rows += rows / 64 + 16;
        if (made_) rows = std::max(rows, row + row / 2);
        rows = std::min(rows, most);
        try {
            if (made_)
                table_.resizeRows(static_cast<std::int32_t>(rows));
            else
                table_.reset(static_cast<std::int32_t>(rows), colCount_);
            made_ = true;
        } catch (const RunFailure&) {
            giveUp();  // counted first, the table is refused with the usual message
            return false;
        }
        return true;
    }

    std::int32_t colCount_;
    FieldSplitter splitter_;
    RawTable table_;
    bool filling_ = true;
    bool made_ = false;        // table_ has colCount_ columns
    std::string held_;                   // records not yet stored, one after another
    std::vector<std::size_t> heldEnds_;  // where each of them ends in held_
    std::int64_t firstHeld_ = 0;  // the row of the first record held
    std::uint64_t bytes_ = 0;     // bytes of the records so far
    std::uint64_t firstBytes_ = 0;  // bytes of the first record
    std::uint64_t fileBytes_ = 0;
};

// Fills `table` in a second reading, once the counts have allowed it.
void readAgain(const TextSource& source, std::int32_t colCount, std::int32_t lastRow, RawTable& table) {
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
}

}  // namespace

TextImportResult importDelimitedText(const TextSource& source, std::int32_t colCount, RawTable& table,
                                     SourceShape* shape) {
    // One reading counts the records and, while the table can be read, fills it.
    Counted counted;
    GrowingTable growing(source, colCount);
    if (colCount == 0) growing.giveUp();  // no field is kept
    {
        LineReader lines(source.path, 1 << 20, true);
        RecordReader records(lines, source.format);
        FieldSplitter splitter(source.format);
        std::string_view record;
        std::int64_t seen = 0;
        std::int64_t filled = 0;
        while (records.next(record)) {
            if (seen == 0) {
                counted.firstLineFields = splitter.count(record);
                if (colCount > 0 && counted.firstLineFields < static_cast<std::size_t>(colCount)) growing.giveUp();
            }
            ++seen;
            filled += std::min<std::int64_t>(fieldsAtMost(record, source.format), std::max(colCount, 1));
            const bool data = !holdsNoData(record, source.format);
            if (data) {
                counted.rows = seen;
                counted.filledCells = filled;
                if (!counted.dataLineSeen && source.firstDataRow > 0 && seen >= source.firstDataRow) {
                    counted.dataLineSeen = true;
                    counted.unreadColumns =
                        cellsBeyond(splitter.split(record), colCount, [](std::string_view f) { return holdsData(f); });
                }
            }
            growing.add(record, seen, data, filled);
        }
        counted.records = seen;
    }
    if (counted.rows == 0 && !source.emptyMeansTooFewColumns) return TextImportResult::Empty;
    if (colCount > 0 && counted.firstLineFields < static_cast<std::size_t>(colCount))
        return TextImportResult::TooFewColumns;
    if (counted.rows > std::numeric_limits<std::int32_t>::max() - 1)
        throw RunFailure(RunFailure::Kind::Overflow, "The file '" + source.path.string() + "' has too many lines.");
    checkSparse(source, counted, colCount);

    const auto lastRow = static_cast<std::int32_t>(counted.rows);
    if (growing.filling()) {
        // The missing code belongs to the user's choices, not to the table.
        std::string missing = table.missingCode();
        table = growing.take(lastRow);
        table.setMissingCode(std::move(missing));
    } else if (colCount == 0) {
        table.reset(lastRow, 0);
    } else {
        readAgain(source, colCount, lastRow, table);
    }
    table.countRowsBelow(counted.records - counted.rows);
    if (shape) shape->unreadColumns = counted.unreadColumns;
    return TextImportResult::Read;
}

}  // namespace moltra
