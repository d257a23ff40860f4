#pragma once
// The program's text is bytes. On screen it is UTF-8 where the bytes are
// valid UTF-8 and Windows-1252 otherwise (files written by older tools);
// what the user types goes back as UTF-8.
#include <string>
#include <string_view>

#include <QString>

namespace moltra::gui {

QString fromProgramText(std::string_view bytes);
std::string toProgramText(const QString& text);

// CR LF, a lone CR and a lone LF all become one line break ("\n").
QString withLineBreaks(const QString& text);
// Line breaks of a multi-line box as the program keeps them (CR LF).
QString withCrLf(const QString& text);

// A caption on screen without its "&" access-key marks, by the form layer's rule.
QString withoutAccessKeys(const QString& caption);

// The position in the shown text of byte offset `byteOffset` of `bytes`,
// and back.
int shownPosition(std::string_view bytes, int byteOffset);
int byteOffset(std::string_view bytes, int shownPosition);

}  // namespace moltra::gui
