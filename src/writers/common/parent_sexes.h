#pragma once
// Which known parent of a pedigree row is its dam and which its sire, for
// the writers whose files have a sire column and a dam column (VCE, WOMBAT,
// MCMCglmm, PEDIG).
//
// Known parent 1 is the dam and known parent 2 the sire, as everywhere in
// the program, unless the sex codes of a sex-code chooser say otherwise:
// each parent then takes the place of its own sex, found from the sex cell
// of the individual it names (a "Female" code makes a dam, a "Male" code a
// sire, any other code or a parent that is no individual of the table
// leaves it unknown). A row's parents trade places when
//   - its only parent stands first and is male, or stands second and is
//     female;
//   - the first is male and the second is not, or the first is unknown and
//     the second female.
// Two parents of one sex, and unknown ones, stay as they stand.
//
//   const common::ParentSexes sexes(table, columns.sexColumn, codes.female, codes.male);
//   auto [sire, dam] = sexes.sireAndDam(table, r);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "writers/common/pedigree_table.h"

namespace moltra {
class Session;
}

namespace moltra::common {

class ParentSexes {
public:
    // No sexes known: every row's parents stand as they are.
    ParentSexes() = default;
    // The sex of every individual of `table` by its cell in `sexCol`, the
    // first record of an identifier counting. The walk of each code list
    // stops at its first empty code.
    ParentSexes(const PedigreeTable& table, std::int32_t sexCol, const std::vector<std::string>& femaleCodes,
                const std::vector<std::string>& maleCodes);

    // Whether the parents of pedigree row `row` trade places, so that the
    // dam stands in known parent 1's place and the sire in known parent
    // 2's; `named1` and `named2` say whether each parent cell names a
    // parent.
    bool swapped(const PedigreeTable& table, std::int32_t row, bool named1, bool named2) const;

    // The sire and the dam of pedigree row `row` as the table writes them
    // (the empty name for an unknown parent).
    struct SireDam {
        const std::string& sire;
        const std::string& dam;
    };
    SireDam sireAndDam(const PedigreeTable& table, std::int32_t row) const;

    // "females" or "males" when both parents of pedigree row `row` are of
    // that sex, which no placing makes a sire and a dam; else nothing.
    std::optional<std::string_view> oneSex(const PedigreeTable& table, std::int32_t row) const;

private:
    enum class Sex { Unknown, Female, Male };
    Sex of(const PedigreeTable& table, std::int32_t row, std::int32_t col) const;

    std::unordered_map<std::string, Sex> sexes_;
};

// Before `program`'s files are written: an information box naming the
// individuals (by identifier as written, the first few) whose two parents
// are both females or both males by the sex codes; nothing without such
// rows.
void tellParentsOfOneSex(Session& session, const PedigreeTable& table, const ParentSexes& sexes,
                         std::string_view program);

}  // namespace moltra::common
