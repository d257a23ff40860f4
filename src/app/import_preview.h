#pragma once
// The first individual as the raw-data settings read it, for the "Data
// Preview" box.
#include <cstdint>
#include <string>

namespace moltra {

class SpecForm;
class RawTable;

// Lines are separated by a CR. A first data row beyond the table, or a
// column beyond it, is a RunFailure.
std::string previewText(const SpecForm& form, const RawTable& table);

// What the preview adds when the first individual's line goes on after the
// last column read (`lastColumn`), so that a wrong number of loci is seen
// before any file is written: empty when `unread` is 0.
std::string unreadColumnsNote(std::int64_t unread, std::int32_t lastColumn);

// What the preview adds under the missing symbol 0 when genotypes have one
// allele missing and the other typed: a panel coded 0 and 1 read under the
// default symbol loses every typed 0 that way, and nothing else shows it
// before the files are written. Empty when there is none, or under another
// symbol.
std::string halfTypedNote(const SpecForm& form, const RawTable& table);

}  // namespace moltra
