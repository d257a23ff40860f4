#pragma once
// The first individual as the raw-data settings read it, for the "Data
// Preview" box.
#include <string>

namespace moltra {

class SpecForm;
class RawTable;

// Lines are separated by a CR. A first data row beyond the table, or a
// column beyond it, is a RunFailure.
std::string previewText(const SpecForm& form, const RawTable& table);

}  // namespace moltra
