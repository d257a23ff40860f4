#pragma once

#include <string>

namespace moltra {

// A number as a spreadsheet cell in the General format shows it: at most 11
// characters besides the sign, so 1/3 is "0.333333333"; whole numbers of up
// to 11 digits in full; scientific form with at most six significant digits
// from 1E+11 up and below 1E-04 ("1.23457E+11", "1E-07").
std::string generalNumberText(double value);

// A Double as Basic turns it into text: up to 15 significant digits, no
// trailing zeros, scientific form ("1E+15", "1.5E-05") for exponents below
// -4 or from 15 up. Single-precision values keep at most 7 significant digits.
std::string basicDoubleText(double value);
std::string basicSingleText(float value);

}  // namespace moltra
