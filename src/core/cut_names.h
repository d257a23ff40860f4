#pragma once
// Names cut to a fixed-width field without two of them becoming one: a
// target program that keys individuals or populations by the field merges
// or refuses names that share their first characters.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace moltra {

class CutNames {
public:
    // Every name the field will hold, in the order they are written; the same
    // name given twice is one name.
    CutNames(const std::vector<std::string>& names, std::size_t width);

    // The name as the field holds it: a name that fits stands as it is; a
    // longer one is cut to the width (textCutPoint), and a cut that another
    // name already holds ends with a running number instead
    // ("Nancy_cat_colony_2" -> "Nancy_cat_colo2" at 15). Names never given
    // to the constructor are only cut.
    std::string operator()(std::string_view name) const;
    // Some name was numbered to stay apart from another.
    bool anyNumbered() const { return numbered_; }

private:
    std::size_t width_;
    std::unordered_map<std::string, std::string> cuts_;
    bool numbered_ = false;
};

}  // namespace moltra
