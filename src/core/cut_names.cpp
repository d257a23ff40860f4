#include "core/cut_names.h"

#include "core/output_file.h"

namespace moltra {

namespace {

std::string cutTo(std::string_view name, std::size_t width) {
    return std::string(name.substr(0, textCutPoint(name, width)));
}

}  // namespace

CutNames::CutNames(const std::vector<std::string>& names, std::size_t width) : width_(width) {
    // Names that fit hold their own text first, so that only cut names move.
    std::unordered_set<std::string> taken;
    for (const std::string& name : names)
        if (cutTo(name, width) == name) {
            taken.emplace(name);
            cuts_.try_emplace(name, name);
        }
    for (const std::string& name : names) {
        if (cuts_.contains(name)) continue;
        std::string cut = cutTo(name, width);
        for (long long n = 2; taken.contains(cut) && width > 0; ++n) {
            const std::string number = std::to_string(n);
            if (number.size() >= width) break;
            cut = cutTo(name, width - number.size()) + number;
            numbered_ = true;
        }
        taken.insert(cut);
        cuts_.try_emplace(name, std::move(cut));
    }
}

std::string CutNames::operator()(std::string_view name) const {
    auto it = cuts_.find(std::string(name));
    return it != cuts_.end() ? it->second : cutTo(name, width_);
}

}  // namespace moltra
