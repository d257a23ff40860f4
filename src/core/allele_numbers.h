#pragma once
// Whether a number can be an allele: the one rule of both roads, the
// import's check of the allele cells and the conversion's of the tokens.
#include <cstdint>
#include <string>
#include <string_view>

namespace moltra {

// No allele size is negative (a negative code is another program's missing
// code, which every writer would set down as an allele), and the writers
// hold an allele as a 32-bit whole number; a text written as a number but
// beyond every number type ("1e999") is too large, or too far below zero.
enum class AlleleNumber : std::uint8_t { Whole, NotANumber, Negative, TooLarge };
AlleleNumber judgeAlleleNumber(std::string_view text);

// Why a Negative or TooLarge number is no allele, as the messages that
// refuse one go on after quoting it: ", a negative number, which no allele
// size is" or ", a number too large for an allele (the largest is
// 2147483647)"; empty for the others.
std::string alleleNumberReason(AlleleNumber judged);

}  // namespace moltra
