#pragma once
// The worksheet and database kinds of raw-data source: what the import and
// the file list of the specification form need from the workbook and
// database layer.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/raw_table.h"

namespace moltra {

class SpecForm;

enum class SourceReadResult {
    Read,           // the table holds the source
    TooFewColumns,  // the source has fewer columns than the table; the table is left as it was
};

// Reads worksheet `sheet` of `workbook` into `table`, rebuilt with one row per
// worksheet row and `colCount` columns. Anything that stops the reading (no
// such workbook or sheet, an unreadable file) is a RunFailure or a
// std::exception whose message says why.
SourceReadResult readWorksheetSource(const std::filesystem::path& workbook, const std::string& sheet,
                                     std::int32_t colCount, RawTable& table);

// Reads table or query `source` of `database` into `table`: the field names
// in row 1, one record per later row, `colCount` columns, typed values.
// Failures as for readWorksheetSource.
SourceReadResult readDatabaseSource(const std::filesystem::path& database, const std::string& source, bool isQuery,
                                    std::int32_t colCount, RawTable& table);

// A workbook or database file was clicked in the file list: list its
// worksheets, or its tables and queries, in the form's chooser and show the
// chooser. Returns false when a message ended the click.
bool openWorksheetChooser(SpecForm& form, const std::filesystem::path& workbook);
bool openTableChooser(SpecForm& form, const std::filesystem::path& database);
// The table chooser was left without taking an entry, or the form was left:
// the database the chooser listed is closed.
void closeTableChooserDatabase(SpecForm& form);

}  // namespace moltra
