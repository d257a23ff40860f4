#include "core/cut_names.h"

#include <algorithm>

#include "core/output_file.h"

namespace moltra {

std::string CutNames::cut(std::string_view name, std::size_t width) const {
    if (form_) {
        const std::string written = form_(name);
        return written.substr(0, textCutPoint(written, width));
    }
    return std::string(name.substr(0, textCutPoint(name, width)));
}

CutNames::CutNames(const std::vector<std::string>& names, std::size_t width, Form form)
    : width_(width), form_(form) {
    // Each distinct name with the field it would hold and how much the field
    // changes it: 0 held as it is, 1 in the field's form, 2 cut.
    struct Entry {
        const std::string* name;
        std::string field;
        int change;
    };
    std::vector<Entry> entries;
    {
        std::unordered_set<std::string_view> seen;
        for (const std::string& name : names) {
            if (!seen.insert(name).second) continue;
            std::string field = cut(name, width);
            const int change = field == name ? 0 : form_ && field == form_(name) ? 1 : 2;
            entries.push_back({&name, std::move(field), change});
        }
    }
    // Where names share a field, the name changed least keeps it (the first
    // met among equals); only the others are numbered, and never into a
    // field that another name holds as its own: "ABCDEFGHI02" numbered "2"
    // would take the field of "ABCDEFGHI20".
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.change < b.change; });
    std::unordered_set<std::string> taken;
    for (const Entry& e : entries) taken.insert(e.field);
    std::unordered_set<std::string> held;
    for (Entry& e : entries) {
        if (held.insert(e.field).second) {
            cuts_.try_emplace(*e.name, std::move(e.field));
            continue;
        }
        std::string field = e.field;
        for (long long n = 2; taken.contains(field) && width > 0; ++n) {
            const std::string number = std::to_string(n);
            if (number.size() >= width) break;
            // A name that the number leaves whole keeps "_" between them, so
            // that the number does not run into the name's own digits.
            std::string whole = (form_ ? form_(*e.name) : *e.name) + "_" + number;
            field = textLength(whole) <= width ? std::move(whole) : cut(*e.name, width - number.size()) + number;
            numbered_ = true;
        }
        taken.insert(field);
        held.insert(field);
        cuts_.try_emplace(*e.name, std::move(field));
    }
}

std::string CutNames::operator()(std::string_view name) const {
    auto it = cuts_.find(std::string(name));
    return it != cuts_.end() ? it->second : cut(name, width_);
}

std::vector<std::string> numberRepeats(const std::vector<std::string>& names) {
    std::unordered_set<std::string> taken(names.begin(), names.end());
    std::unordered_set<std::string> met;
    // The last number given to each name, so that a name repeated many times
    // costs no search from 2 at every repeat.
    std::unordered_map<std::string, long long> last;
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const std::string& name : names) {
        if (met.insert(name).second) {
            out.push_back(name);
            continue;
        }
        long long& n = last.try_emplace(name, 1).first->second;
        std::string numbered;
        do numbered = name + "_" + std::to_string(++n);
        while (taken.contains(numbered));
        taken.insert(numbered);
        out.push_back(std::move(numbered));
    }
    return out;
}

}  // namespace moltra
