#include "core/missing_symbol.h"

#include <utility>

#include "core/numbers.h"

namespace moltra {

MissingSymbol::MissingSymbol(std::string symbol) : symbol_(std::move(symbol)), number_(parseNumber(symbol_)) {}

bool MissingSymbol::sameNumber(std::string_view text) const { return parseNumber(text) == number_; }

}  // namespace moltra
