#include "core/allele_codes.h"

#include "core/output_file.h"

namespace moltra {

void appendRight3(std::string& out, std::string_view allele) {
    const std::size_t length = textLength(allele);
    if (length >= 3) {
        out.append(allele.substr(textCutPoint(allele, length - 3)));
        return;
    }
    out.append(3 - length, '0');
    out.append(allele);
}

void appendGenepopGenotype(std::string& out, const RawTable& table, std::int32_t row, std::int32_t col1) {
    appendRight3(out, alleleOr(table, row, col1, "000"));
    appendRight3(out, alleleOr(table, row, col1 + 1, "000"));
}

}  // namespace moltra
