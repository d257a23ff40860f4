#include "writers/common/parent_sexes.h"

#include "core/first_few.h"
#include "session/messages.h"

namespace moltra::common {

namespace {

bool inPicks(const std::vector<std::string>& picks, std::string_view code) {
    for (const std::string& p : picks) {
        if (p.empty()) return false;
        if (p == code) return true;
    }
    return false;
}

}  // namespace

ParentSexes::ParentSexes(const PedigreeTable& table, std::int32_t sexCol, const std::vector<std::string>& femaleCodes,
                         const std::vector<std::string>& maleCodes) {
    const RawTable& d = table.pedData;
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        std::string who = identityKey(d, r, table.idCol);
        if (sexes_.contains(who)) continue;
        const std::string_view code = d.text(r, sexCol);
        sexes_.emplace(std::move(who), inPicks(femaleCodes, code) ? Sex::Female
                                       : inPicks(maleCodes, code) ? Sex::Male
                                                                  : Sex::Unknown);
    }
}

ParentSexes::Sex ParentSexes::of(const PedigreeTable& table, std::int32_t row, std::int32_t col) const {
    auto it = sexes_.find(identityKey(table.pedData, row, col));
    return it == sexes_.end() ? Sex::Unknown : it->second;
}

bool ParentSexes::swapped(const PedigreeTable& table, std::int32_t row, bool named1, bool named2) const {
    if (sexes_.empty() || (!named1 && !named2)) return false;
    const Sex first = named1 ? of(table, row, table.parent1Col) : Sex::Unknown;
    const Sex second = named2 ? of(table, row, table.parent2Col) : Sex::Unknown;
    if (!named2) return first == Sex::Male;
    if (!named1) return second == Sex::Female;
    return (first == Sex::Male && second != Sex::Male) || (first == Sex::Unknown && second == Sex::Female);
}

ParentSexes::SireDam ParentSexes::sireAndDam(const PedigreeTable& table, std::int32_t row) const {
    const RowIds& ids = table.rowIds[static_cast<std::size_t>(row)];
    if (swapped(table, row, !ids.parent1Name.empty(), !ids.parent2Name.empty()))
        return {ids.parent1Name, ids.parent2Name};
    return {ids.parent2Name, ids.parent1Name};
}

std::optional<std::string_view> ParentSexes::oneSex(const PedigreeTable& table, std::int32_t row) const {
    const RowIds& ids = table.rowIds[static_cast<std::size_t>(row)];
    if (sexes_.empty() || ids.parent1Name.empty() || ids.parent2Name.empty()) return std::nullopt;
    const Sex first = of(table, row, table.parent1Col);
    if (first == Sex::Unknown || of(table, row, table.parent2Col) != first) return std::nullopt;
    return first == Sex::Female ? "females" : "males";
}

void tellParentsOfOneSex(Session& session, const PedigreeTable& table, const ParentSexes& sexes,
                         std::string_view program) {
    FirstFew rows("\r");
    for (std::int32_t r = 1; r <= table.pedRows; ++r)
        if (const auto sex = sexes.oneSex(table, r))
            rows.add(std::string(table.pedData.text(r, table.idCol)) + " (two " + std::string(*sex) + ")");
    if (rows.empty()) return;
    inform(session, "Parents of One Sex",
           "By the sex codes you chose, both known parents of each of these individuals are females, or both are "
           "males, so one of the two stands in the " +
               std::string(program) +
               " file as a parent of the other sex. Check the sex cells of the parents and the known-parent cells "
               "of these individuals:\r" +
               rows.text());
}

}  // namespace moltra::common
