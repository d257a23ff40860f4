#include "core/allele_codes.h"

namespace moltra {

void appendRight3(std::string& out, std::string_view allele) {
    if (allele.size() >= 3) {
        out.append(allele.substr(allele.size() - 3));
        return;
    }
    out.append(3 - allele.size(), '0');
    out.append(allele);
}

void appendGenepopGenotype(std::string& out, const RawTable& table, std::int32_t row, std::int32_t col1) {
    bool missing1 = table.isMissing(row, col1);
    bool missing2 = table.isMissing(row, col1 + 1);
    if (missing1) out.append("000");
    else appendRight3(out, table.text(row, col1));
    if (missing2) out.append("000");
    else appendRight3(out, table.text(row, col1 + 1));
}

}  // namespace moltra
