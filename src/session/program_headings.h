#pragma once
// The category headings of Output Selections, byte for byte as the form
// shows them: the program table files each program under one of them.

namespace moltra::heading {
inline constexpr const char* kQuantitative = "Quantitative Genetic ";
inline constexpr const char* kSibship = "Sibship";
inline constexpr const char* kParentage = "Parentage";
inline constexpr const char* kMultiPurpose = "Multi-Purpose Genetic Programs";
inline constexpr const char* kSpecialized = "Specialized  Genetic Programs";
inline constexpr const char* kMarkRecapture = "Mark Recapture";
inline constexpr const char* kEffectiveSize = "Effective Population Size";
}  // namespace moltra::heading
