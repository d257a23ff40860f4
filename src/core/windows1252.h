#pragma once
// Windows-1252, the code page of text saved on Windows and the one the
// target programs (Windows programs of their time) read.
#include <string>
#include <string_view>

namespace moltra {

// UTF-8 text turned into Windows-1252 bytes; a byte sequence that is not
// valid UTF-8 is taken to be Windows-1252 already and kept; a character
// that Windows-1252 lacks becomes "?".
std::string toWindows1252(std::string_view utf8);
// The code point a Windows-1252 byte stands for (the unassigned five stand
// for the C1 controls of the same value).
char32_t fromWindows1252(unsigned char byte);

}  // namespace moltra
