#include "app/import_text.h"

#include <limits>

#include "core/run_failure.h"

namespace moltra {

namespace {

struct Counted {
    std::int64_t lines = 0;
    std::size_t firstLineFields = 0;
};

Counted countSource(const TextSource& source) {
    Counted c;
    LineReader reader(source.path);
    FieldSplitter splitter(source.format);
    std::string_view line;
    while (reader.next(line)) {
        if (c.lines == 0) c.firstLineFields = splitter.count(line);
        ++c.lines;
    }
    return c;
}

[[noreturn]] void changedWhileReading(const TextSource& source) {
    throw RunFailure(RunFailure::Kind::FileRead,
                     "The file '" + source.path.string() + "' changed while it was being read.");
}

}  // namespace

TextImportResult importDelimitedText(const TextSource& source, std::int32_t colCount, RawTable& table) {
    Counted counted = countSource(source);
    if (counted.lines == 0 && !source.emptyMeansTooFewColumns) return TextImportResult::Empty;
    if (colCount > 0 && counted.firstLineFields < static_cast<std::size_t>(colCount))
        return TextImportResult::TooFewColumns;
    if (counted.lines > std::numeric_limits<std::int32_t>::max() - 1)
        throw RunFailure(RunFailure::Kind::Overflow, "The file '" + source.path.string() + "' has too many lines.");

    const auto lastRow = static_cast<std::int32_t>(counted.lines);
    table.reset(lastRow, colCount);

    LineReader reader(source.path);
    FieldSplitter splitter(source.format);
    std::string_view line;
    std::int32_t row = 0;
    while (reader.next(line)) {
        if (row == lastRow) changedWhileReading(source);
        ++row;
        if (colCount == 0) continue;
        const auto& fields = splitter.split(line, static_cast<std::size_t>(colCount));
        std::int32_t col = 0;
        for (std::string_view field : fields) table.setText(row, ++col, field);
    }
    if (row != lastRow) changedWhileReading(source);
    return TextImportResult::Read;
}

}  // namespace moltra
