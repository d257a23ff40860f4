#include "core/allele_numbers.h"

#include <limits>
#include <optional>

#include "core/allele_codes.h"
#include "core/numbers.h"

namespace moltra {

AlleleNumber judgeAlleleNumber(std::string_view text) {
    if (const std::optional<double> value = parseNumber(text)) {
        if (*value < 0) return AlleleNumber::Negative;
        return wholeAlleleValue(text) ? AlleleNumber::Whole : AlleleNumber::TooLarge;
    }
    if (!hasNumberForm(text)) return AlleleNumber::NotANumber;
    const std::size_t sign = text.find_first_not_of(' ');
    return text[sign] == '-' ? AlleleNumber::Negative : AlleleNumber::TooLarge;
}

std::string alleleNumberReason(AlleleNumber judged) {
    switch (judged) {
        case AlleleNumber::Negative:
            return ", a negative number, which no allele size is";
        case AlleleNumber::TooLarge:
            return ", a number too large for an allele (the largest is " +
                   std::to_string(std::numeric_limits<std::int32_t>::max()) + ")";
        case AlleleNumber::Whole:
        case AlleleNumber::NotANumber:
            break;
    }
    return {};
}

}  // namespace moltra
