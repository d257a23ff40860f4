#include "formats/genepop/whichrun.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/session.h"
#include "core/allele_codes.h"
#include "dataset/choosers.h"
#include "dataset/populations.h"
#include "formats/genepop/genepop_layout.h"
#include "formats/output_names.h"

namespace moltra {

namespace {

using namespace genepop;

// The populations a role holds; a row belongs to the role when its
// population cell equals one of them. Without a population column the one
// population "Pop1" holds every row.
class RoleMembers {
public:
    RoleMembers(const RawTable& table, const Layout& layout, const std::vector<std::string>& items)
        : table_(table), layout_(layout), items_(items.begin(), items.end()) {}

    bool empty() const { return items_.empty(); }
    bool holds(std::int32_t row) const {
        if (!layout_.hasPopulations) return true;
        if (table_.isNull(row, layout_.popColumn)) return false;
        return items_.find(table_.text(row, layout_.popColumn)) != items_.end();
    }

private:
    const RawTable& table_;
    const Layout& layout_;
    std::unordered_set<std::string, TextHash, std::equal_to<>> items_;
};

}  // namespace

void whichRun(Session& session) {
    const Layout layout = Layout::read(session);
    dataset::popCount(session);
    const dataset::Selection answer = dataset::chooseTwoRoles(
        session,
        {"Population Identification for WHICHRUN", "Populations", "Baseline", "Unknown", "Select Populations"},
        runIdentifiers(session.data.runs));

    const RawTable& table = session.table;
    const RoleMembers baseline(table, layout, answer.chosen);
    const RoleMembers unknown(table, layout, answer.second);

    std::optional<LineWriter> baselineOut;
    std::unique_ptr<PopulationKey> key;
    if (!baseline.empty()) {
        baselineOut.emplace(outputPath(session, "-WHICHRUN-BASELINE.txt"));
        key = openKeyIfPopulations(session, layout, "WHICHRUN");
    }
    std::optional<LineWriter> unknownOut;
    if (!unknown.empty()) unknownOut.emplace(outputPath(session, "-WHICHRUN-UNKNOWN.txt"));

    const std::vector<std::string> names = locusNames(session, layout, Blanks::Underscore);
    if (baselineOut) {
        writeHeadLines(session, *baselineOut, names);
        writePopulationBlocks(session, layout, *baselineOut, key.get(), KeyRow::Last, appendGenepopGenotype,
                              [&](std::int32_t row) { return baseline.holds(row); });
    }
    if (unknownOut) {
        writeHeadLines(session, *unknownOut, names);
        unknownOut->line("Pop");
        std::string line;
        for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
            if (!unknown.holds(row)) continue;
            line.clear();
            appendIndividual(line, table, layout, row, rowNumber(layout, row), appendGenepopGenotype);
            unknownOut->line(line);
        }
    }

    if (baselineOut) baselineOut->close();
    if (key) key->close();
    if (unknownOut) unknownOut->close();
}

}  // namespace moltra
