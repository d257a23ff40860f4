#pragma once
// The checks made before a source is read, in their fixed order, each
// stopping the import with its own message and focus, and the check of the
// allele cells once it has been read.
#include <cstdint>
#include <optional>
#include <string>

#include "core/raw_data_spec.h"

namespace moltra {

class SpecForm;
class RawTable;

// What the checks settled: the source to read and the table's width.
struct ImportPlan {
    FileType kind = FileType::Text;
    std::string path;  // the chosen file
    std::int32_t colCount = 0;
};

// Runs the checks. On a stop it shows the message, moves the focus and
// returns nothing. On the way it sets the missing-allele symbol of `table`
// and the form's delimiter from their lists, as a stop later on keeps them.
// A box that must hold a number and does not is a RunFailure.
std::optional<ImportPlan> checkImport(SpecForm& form, RawTable& table);

// Every allele cell of the data rows is a whole number of 0 to 2147483647
// (after rounding, as the writers hold alleles) or the missing-allele
// symbol; otherwise the message names the first other cell (row by row) and
// the result is false. A text there means the allele columns are not where
// the settings put them, or the symbol is another one, and every writer
// would code it as an allele. The message says why a negative number, a
// number too large, or a base is no allele, and shows characters that
// cannot be seen ("150<no-break space>").
bool checkAlleleCells(SpecForm& form, const RawTable& table);

// Under the missing symbol "Empty" a database's null allele field is
// missing, as an empty cell of any other source is: such cells of the data
// rows become empty text. Other symbols leave the table as it is.
void makeNullAllelesMissing(const SpecForm& form, RawTable& table);

// A NUL character, which a workbook or a database can hold and no text
// does, in any cell of the table is a RunFailure naming the first such cell
// (row by row) of `source`.
void refuseNulCells(const RawTable& table, const std::string& source);

}  // namespace moltra
