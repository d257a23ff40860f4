#include "platform/saved_query.h"

#include <cctype>

namespace moltra::platform {

namespace {

enum class Tok { Name, String, Number, Op, Open, Close, And, Or, Not, Like, Is, Null };

struct Token {
    Tok kind;
    std::string text;  // name, string contents, number, operator
};

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (static_cast<unsigned char>(c) & 0x80);
}
bool isNameChar(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// One part of a possibly qualified name: [Field Name] or Field.
std::optional<std::string> namePart(std::string_view s, std::size_t& i) {
    if (s[i] == '[') {
        auto end = s.find(']', i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        std::string part(s.substr(i + 1, end - i - 1));
        i = end + 1;
        return part;
    }
    std::size_t start = i;
    while (i < s.size() && isNameChar(s[i])) ++i;
    return std::string(s.substr(start, i - start));
}

std::optional<std::vector<Token>> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(') {
            out.push_back({Tok::Open, "("});
            ++i;
        } else if (c == ')') {
            out.push_back({Tok::Close, ")"});
            ++i;
        } else if (c == '"' || c == '\'') {
            std::string text;
            ++i;
            for (;;) {
                if (i >= s.size()) return std::nullopt;
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) return std::nullopt;  // embedded quote
                    ++i;
                    break;
                }
                text += s[i++];
            }
            out.push_back({Tok::String, text});
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t start = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            // libmdbsql compares numbers as whole numbers only
            if (i < s.size() && (s[i] == '.' || s[i] == 'e' || s[i] == 'E' || isNameStart(s[i])))
                return std::nullopt;
            out.push_back({Tok::Number, std::string(s.substr(start, i - start))});
        } else if (c == '=' || c == '<' || c == '>') {
            std::string op(1, c);
            if (i + 1 < s.size() && (s[i + 1] == '=' || s[i + 1] == '>')) op += s[i + 1];
            if (op == "<>" || op == "=>" || op == "==" || op == ">>") return std::nullopt;
            out.push_back({Tok::Op, op});
            i += op.size();
        } else if (c == '[' || isNameStart(c)) {
            // A field, perhaps qualified by its table: only the last part counts.
            std::string name;
            for (;;) {
                auto part = namePart(s, i);
                if (!part || part->empty()) return std::nullopt;
                name = *part;
                if (i < s.size() && s[i] == '.' && i + 1 < s.size() && (s[i + 1] == '[' || isNameStart(s[i + 1]))) {
                    ++i;
                    continue;
                }
                break;
            }
            if (i < s.size() && s[i] == '(') return std::nullopt;  // a function
            static const std::pair<const char*, Tok> keywords[] = {
                {"and", Tok::And}, {"or", Tok::Or},   {"not", Tok::Not},
                {"like", Tok::Like}, {"is", Tok::Is}, {"null", Tok::Null}};
            Tok kind = Tok::Name;
            for (const auto& [word, k] : keywords)
                if (equalNoCase(name, word)) kind = k;
            out.push_back({kind, name});
        } else {
            return std::nullopt;  // arithmetic, concatenation, #dates#, parameters...
        }
    }
    return out;
}

bool isOperand(Tok t) { return t == Tok::Name || t == Tok::String || t == Tok::Number; }

std::string quoteName(const std::string& name) { return "\"" + name + "\""; }

// The field an expression names, when it is nothing but a field.
std::optional<std::string> plainField(std::string_view expression) {
    auto tokens = tokenize(expression);
    if (!tokens) return std::nullopt;
    std::size_t first = 0, last = tokens->size();
    while (last - first >= 3 && (*tokens)[first].kind == Tok::Open && (*tokens)[last - 1].kind == Tok::Close) {
        ++first;
        --last;
    }
    if (last - first != 1 || (*tokens)[first].kind != Tok::Name) return std::nullopt;
    return (*tokens)[first].text;
}

}  // namespace

std::optional<std::string> translateCondition(std::string_view accessSql, std::vector<std::string>& fields) {
    auto tokens = tokenize(accessSql);
    if (!tokens || tokens->empty()) return std::nullopt;
    auto& t = *tokens;
    // Access wraps every operand in parentheses, "((T.Pop)="North")"; the
    // grammar of libmdbsql takes parentheses around conditions only.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i + 2 < t.size(); ++i) {
            if (t[i].kind == Tok::Open && isOperand(t[i + 1].kind) && t[i + 2].kind == Tok::Close) {
                t.erase(t.begin() + static_cast<long>(i + 2));
                t.erase(t.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        // Every comparison must be a field against a constant.
        if (k.kind == Tok::Op || k.kind == Tok::Like) {
            if (i == 0 || i + 1 >= t.size()) return std::nullopt;
            Tok l = t[i - 1].kind, r = t[i + 1].kind;
            bool ok = (l == Tok::Name && (r == Tok::String || r == Tok::Number)) ||
                      (r == Tok::Name && (l == Tok::String || l == Tok::Number));
            if (!ok) return std::nullopt;
        }
        if (k.kind == Tok::Name && (i + 1 >= t.size() || (t[i + 1].kind != Tok::Op && t[i + 1].kind != Tok::Like &&
                                                          t[i + 1].kind != Tok::Is)) &&
            (i == 0 || (t[i - 1].kind != Tok::Op && t[i - 1].kind != Tok::Like)))
            return std::nullopt;  // a bare field, as in "WHERE Flag"
        if (!out.empty()) out += ' ';
        switch (k.kind) {
        case Tok::Name:
            fields.push_back(k.text);
            out += quoteName(k.text);
            break;
        case Tok::String: {
            std::string text = k.text;
            bool like = i > 0 && t[i - 1].kind == Tok::Like;
            if (like) {
                if (text.find_first_of("%_[#") != std::string::npos) return std::nullopt;
                for (auto& c : text) c = c == '*' ? '%' : c == '?' ? '_' : c;
            }
            out += "'" + text + "'";
            break;
        }
        case Tok::Number: out += k.text; break;
        case Tok::Op: out += k.text; break;
        case Tok::Open: out += "("; break;
        case Tok::Close: out += ")"; break;
        case Tok::And: out += "AND"; break;
        case Tok::Or: out += "OR"; break;
        case Tok::Not: out += "NOT"; break;
        case Tok::Like: out += "LIKE"; break;
        case Tok::Is: out += "IS"; break;
        case Tok::Null: out += "NULL"; break;
        }
        if (k.kind == Tok::Is) {
            // Only IS NULL and IS NOT NULL after a field.
            bool notNull = i + 2 < t.size() && t[i + 1].kind == Tok::Not && t[i + 2].kind == Tok::Null;
            bool null = i + 1 < t.size() && t[i + 1].kind == Tok::Null;
            if (i == 0 || t[i - 1].kind != Tok::Name || !(null || notNull)) return std::nullopt;
        }
    }
    return out;
}

std::optional<SelectPlan> planSelect(const std::vector<QueryRow>& rows) {
    constexpr int kSelectQuery = 1, kSelectStar = 0x1, kDistinctRow = 0x8, kOwnerAccess = 0x4;
    SelectPlan plan;
    bool sawKind = false, sawTable = false;
    for (const auto& row : rows) {
        switch (row.attribute) {
        case 0:
            if (row.flag != kSelectQuery) return std::nullopt;
            sawKind = true;
            break;
        case 1:    // not used by select queries
        case 255:  // end of the definition
            break;
        case 3:
            // DISTINCTROW over a single table changes nothing; DISTINCT and
            // TOP would.
            if (row.flag & ~(kSelectStar | kDistinctRow | kOwnerAccess)) return std::nullopt;
            if (row.flag & kSelectStar) plan.allColumns = true;
            break;
        case 5:
            if (sawTable || row.name1.empty() || !row.expression.empty()) return std::nullopt;
            plan.table = row.name1;
            sawTable = true;
            break;
        case 6: {
            auto field = plainField(row.expression);
            if (!field) return std::nullopt;  // a computed column
            plan.columns.push_back({*field, row.name1.empty() ? *field : row.name1});
            break;
        }
        case 8: {
            auto where = translateCondition(row.expression, plan.whereFields);
            if (!where) return std::nullopt;
            plan.where = *where;
            break;
        }
        default:  // parameters, remote databases, joins, grouping, sorting
            return std::nullopt;
        }
    }
    if (!sawKind || !sawTable || (plan.columns.empty() && !plan.allColumns)) return std::nullopt;
    if (plan.allColumns && !plan.columns.empty()) return std::nullopt;  // "T.*, X" forms
    return plan;
}

}  // namespace moltra::platform
