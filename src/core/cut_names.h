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
    // How the field writes a name before cutting it (blanks made "_", say);
    // without one the name is written as it is.
    using Form = std::string (*)(std::string_view);
    // A field of no fixed width: names are only written in their form.
    static constexpr std::size_t kAnyWidth = std::string_view::npos;

    // Every name the field will hold, in the order they are written; the same
    // name given twice is one name.
    CutNames(const std::vector<std::string>& names, std::size_t width, Form form = nullptr);

    // The name as the field holds it: a name that fits stands in its form;
    // a longer one is cut to the width (textCutPoint). Names whose fields
    // clash keep one name there (the one the field changes least, then the
    // first); the others end with a running number instead
    // ("Nancy_cat_colony_2" -> "Nancy_cat_colo2" at 15) that gives no field
    // another name holds by itself: of "ABCDEFGHI01", "ABCDEFGHI02" and
    // "ABCDEFGHI20" at 10, the second is "ABCDEFGHI3", the third keeps
    // "ABCDEFGHI2". Two names that the
    // form makes alike ("AB 12" and "AB_12") stay two the same way: a name
    // the form leaves as it is keeps its text, the other is numbered, after
    // a "_" where the field has room for the whole name ("AB_12_2"). Names
    // never given to the constructor are only written in their form and cut.
    std::string operator()(std::string_view name) const;
    // Some name was numbered to stay apart from another.
    bool anyNumbered() const { return numbered_; }

private:
    std::string cut(std::string_view name, std::size_t width) const;

    std::size_t width_;
    Form form_;
    std::unordered_map<std::string, std::string> cuts_;
    bool numbered_ = false;
};

// The names of a list in which one name may stand for several entries (a
// file that names its individuals by their colony): the first entry of a
// name keeps it, each later one ends with "_" and a running number ("1",
// "1_2", "1_3"), a number that another name of the list holds being passed
// over. A list without repeats comes back as it is.
std::vector<std::string> numberRepeats(const std::vector<std::string>& names);

}  // namespace moltra
