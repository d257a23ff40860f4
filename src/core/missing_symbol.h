#pragma once
// The missing-allele symbol and the one rule that says whether a text stands
// for it. Tables pad their codes with zeros ("000" for a missing allele
// beside "150", "-09" beside "-9"): when the symbol is a number, every text
// of that number is the symbol too, or each padded gap would become an
// allele 0 (or -9) in every file written.
#include <optional>
#include <string>
#include <string_view>

namespace moltra {

class MissingSymbol {
public:
    MissingSymbol() = default;
    explicit MissingSymbol(std::string symbol);

    const std::string& text() const { return symbol_; }
    // The text itself, or a text of the same value when the symbol is a
    // number ("000", "00", "0.0" under "0"; "-09" under "-9").
    bool matches(std::string_view text) const { return text == symbol_ || (number_ && sameNumber(text)); }

private:
    bool sameNumber(std::string_view text) const;

    std::string symbol_;
    std::optional<double> number_;
};

}  // namespace moltra
