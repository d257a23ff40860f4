#pragma once
// The checks made before a source is read, in their fixed order, each
// stopping the import with its own message and focus.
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

}  // namespace moltra
