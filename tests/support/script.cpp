#include "support/script.h"

#include <stdexcept>

namespace moltra::test {

bool Step::isExpectation() const {
    return verb == "msgbox" || verb == "input" || verb == "dialog" || verb == "beep" || verb == "open" ||
           verb == "trash";
}

std::string visible(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

namespace {

std::string expand(const std::string& s, const std::map<std::string, std::string>& vars) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '$') {
            std::size_t j = i + 1;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
            auto it = vars.find(s.substr(i + 1, j - i - 1));
            if (j > i + 1 && it != vars.end()) {
                out += it->second;
                i = j;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

}  // namespace

std::vector<Step> parseScript(const std::string& text, const std::map<std::string, std::string>& vars) {
    std::vector<Step> steps;
    std::size_t pos = 0;
    int lineNo = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::vector<std::string>* into = &words;
        Step step;
        step.line = lineNo;
        step.source = line;
        std::size_t i = 0;
        bool comment = false;
        while (i < line.size() && !comment) {
            char c = line[i];
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (c == '#') {
                comment = true;
            } else if (c == '"') {
                std::string raw;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    if (line[i] == '\\' && i + 1 < line.size()) {
                        raw += line[i];
                        raw += line[i + 1];
                        i += 2;
                    } else if (line[i] == '"') {
                        closed = true;
                        ++i;
                        break;
                    } else {
                        raw += line[i++];
                    }
                }
                if (!closed) throw std::runtime_error("line " + std::to_string(lineNo) + ": unclosed quote");
                if (into == &step.reply) step.replyQuoted = true;
                into->push_back(unescape(expand(raw, vars)));
            } else {
                std::size_t j = i;
                while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
                std::string word = line.substr(i, j - i);
                i = j;
                if (word == "->") {
                    into = &step.reply;
                } else {
                    into->push_back(expand(word, vars));
                }
            }
        }
        if (words.empty()) continue;
        step.verb = words.front();
        step.args.assign(words.begin() + 1, words.end());
        steps.push_back(std::move(step));
        if (end == text.size()) break;
    }
    return steps;
}

std::string unescape(const std::string& q) {
    std::string out;
    for (std::size_t i = 0; i < q.size(); ++i) {
        if (q[i] != '\\' || i + 1 >= q.size()) {
            out += q[i];
            continue;
        }
        char n = q[++i];
        switch (n) {
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case 'x':
                if (i + 2 < q.size() + 0 && i + 2 <= q.size() - 1) {
                    out += static_cast<char>(std::stoi(q.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                }
                break;
            default: out += n;
        }
    }
    return out;
}

}  // namespace moltra::test
