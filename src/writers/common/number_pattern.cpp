#include "writers/common/number_pattern.h"

#include "core/number_format.h"

namespace moltra::common {

std::string patterned(double value, std::string_view pattern) { return formatNumber(value, pattern, false); }

}  // namespace moltra::common
