#pragma once
// Reading a delimited text source (text, CSV and PRN files) into the raw
// table: one row per line, one column per field.
//
// The source is read twice, line by line: first to count its lines and the
// fields of its first line, which decides whether it can be read at all, then
// to fill the table. Nothing is written anywhere but the table.
#include <cstdint>
#include <filesystem>

#include "app/text_reader.h"
#include "core/raw_table.h"

namespace moltra {

enum class TextImportResult {
    Read,           // the table holds the source
    Empty,          // the source holds no line
    TooFewColumns,  // the first line has fewer fields than the table's columns
};

struct TextSource {
    std::filesystem::path path;
    FieldFormat format;
    // An empty source counts as having too few columns rather than as empty
    // (the wording the user gets for comma-separated sources).
    bool emptyMeansTooFewColumns = false;
};

// Counts the source; when it can be read, rebuilds `table` with one row per
// line and `colCount` columns and fills it. A line's fields beyond colCount
// are dropped and the cells it does not reach stay empty. On Empty and
// TooFewColumns the table is left as it was. A source that cannot be read, or
// that changes between the two readings, is a RunFailure.
TextImportResult importDelimitedText(const TextSource& source, std::int32_t colCount, RawTable& table);

}  // namespace moltra
