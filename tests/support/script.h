#pragma once
// Session scripts: one line per user action or per expected box. The
// grammar is documented in tests/README.md.
#include <map>
#include <string>
#include <vector>

namespace moltra::test {

struct Step {
    int line = 0;
    std::string source;             // the line as written
    std::string verb;               // click, type, msgbox, ...
    std::vector<std::string> args;  // words and quoted strings, unquoted, variables expanded
    std::vector<std::string> reply; // what follows "->"
    bool replyQuoted = false;       // the reply was written in quotes (the text "cancel", not the word)
    bool isExpectation() const;     // msgbox, input, dialog, beep, open
};

// Parses a script; variables ($DATA, $TMP, ...) are expanded from `vars`.
// Throws std::runtime_error naming the line on a syntax error.
std::vector<Step> parseScript(const std::string& text, const std::map<std::string, std::string>& vars);

// "a\rb" escapes and the like.
std::string unescape(const std::string& quoted);
// Makes control characters of a text visible for the transcript.
std::string visible(const std::string& text);

}  // namespace moltra::test
