#pragma once
// Allele codes shared by many writers.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/raw_table.h"

namespace moltra {

// The last three characters of "000" followed by the text: "7" -> "007",
// "1234" -> "234", "" -> "000", "A" -> "00A".
void appendRight3(std::string& out, std::string_view allele);

// The allele cell's text, or `whenMissing` when it holds the missing code.
inline std::string_view alleleOr(const RawTable& table, std::int32_t row, std::int32_t col,
                                 std::string_view whenMissing) {
    return table.isMissing(row, col) ? whenMissing : table.text(row, col);
}

// The six-character GENEPOP genotype code of the two allele cells of a
// locus: a missing allele is "000", both missing "000000".
void appendGenepopGenotype(std::string& out, const RawTable& table, std::int32_t row, std::int32_t col1);

}  // namespace moltra
