// COLONY v1.2: "-COLONY.txt" with the chosen rows as offspring, their known
// parents as indexes and the known parents' genotypes, pooled allele
// frequencies, and with identifiers the ID table "-COLONY-ID TABLE.txt".
#include "writers/writers.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/clock_seed.h"
#include "core/raw_data_spec.h"
#include "dataset/choosers.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/output_names.h"
#include "writers/sibship/colony_common.h"

namespace moltra {

namespace {


// The known fathers or mothers in order of first appearance among the
// written rows; an offspring refers to its parent by the 1-based place.
class KnownParents {
public:
    std::int32_t placeOf(std::string_view name) {
        auto it = places_.find(std::string(name));
        if (it != places_.end()) return it->second;
        names_.emplace_back(name);
        const auto place = static_cast<std::int32_t>(names_.size());
        places_.emplace(names_.back(), place);
        return place;
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::int32_t> places_;
};

// The index of a row's known parent, or nothing when the option is off or
// the cell names nobody (empty, null or "0").
std::optional<std::int32_t> parentIndex(const RawTable& table, bool ticked, std::int32_t row, std::int32_t col,
                                        KnownParents& parents) {
    if (!ticked || table.isBlank(row, col) || table.isNull(row, col) || table.equals(row, col, "0"))
        return std::nullopt;
    return parents.placeOf(table.text(row, col));
}

// The genotype lines of the known parents, numbered from 1 in each list:
// each parent's genotype from the first data row, chosen or not, that
// carries its name as identifier; "-1 -1" at every locus when none does.
void writeParentGenotypes(LineWriter& out, const RawTable& table, const RawColumns& layout,
                          std::optional<std::int32_t> identifiers, const KnownParents& fathers,
                          const KnownParents& mothers) {
    std::unordered_map<std::string_view, std::int32_t> rowOf;
    if (const auto col = identifiers)
        for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row)
            if (!table.isNull(row, *col)) rowOf.try_emplace(table.text(row, *col), row);
    std::string line;
    for (const KnownParents* list : {&fathers, &mothers}) {
        std::int32_t i = 0;
        for (const std::string& name : list->names()) {
            line = std::to_string(++i);
            auto it = rowOf.find(name);
            if (it == rowOf.end())
                for (std::int32_t L = 1; L <= layout.loci; ++L) line += " -1 -1";
            else
                sibship::appendGenotype(line, table, layout, it->second, " -1 -1");
            out.line(line);
        }
    }
}

}  // namespace

void Colony(Session& session) {
    const RawColumns layout = session.columns(sibship::kColumns);
    const RawTable& table = session.table;
    LineWriter out(common::outputPath(session, "-COLONY.txt"));
    std::optional<common::CompanionTable> ids;
    if (layout.hasIdentifiers) ids.emplace(common::outputPath(session, "-COLONY-ID TABLE.txt"), common::rawIdHeading("COLONY"));

    dataset::popCount(session);
    std::vector<std::string> populations;
    if (layout.hasPopulations) populations = sibship::choosePopulations(session, "Population selection for COLONY V1");
    std::optional<dataset::CohortItems> cohorts;
    if (layout.hasCohorts) cohorts = dataset::chooseCohortItems(session, "Cohort selection for COLONY V1");
    const sibship::RowFilter filter(table, layout, populations, std::move(cohorts));

    out.line(sibship::quotedBaseName(session, 50));
    out.line(sibship::quotedBaseName(session, 12, "-OUT.txt"));
    out.put(static_cast<long long>(sibship::offspringCount(layout, filter))).endLine();
    out.line(session.spec().boxText(kLociNum));
    out.put(static_cast<long long>(clockSeedUpTo(100000))).endLine();
    for (const char* value : {"1000", "0", "0", "0", "1"}) out.line(value);
    sibship::poolAlleleFrequencies(session);
    out.line(sibship::alleleCountLine(session, layout.loci));
    sibship::writeAlleleLines(session, out, layout.loci);

    const std::string errorRates = sibship::perLocus("0.005", layout.loci);
    for (const std::string& line : {std::string("1"), errorRates, std::string("0"), std::string("1"), errorRates,
                                    std::string("1"), std::string()})
        out.line(line);

    KnownParents fathers;
    KnownParents mothers;
    std::int32_t number = 0;
    std::string line;
    for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
        if (!filter.passes(row)) continue;
        line = std::to_string(++number);
        const auto father = parentIndex(table, layout.hasParent1, row, layout.parent1Column, fathers);
        line += father ? " " + std::to_string(*father) : std::string(" -1");
        const auto mother = parentIndex(table, layout.hasParent2, row, layout.parent2Column, mothers);
        line += mother ? " " + std::to_string(*mother) + " " : std::string(" -1 ");
        sibship::appendGenotype(line, table, layout, row, " -1 -1");
        out.line(line);
        if (ids) {
            line.clear();
            sibship::appendText(line, table.text(row, layout.idColumn));
            ids->line(line, number);
        }
    }

    if (!fathers.names().empty() || !mothers.names().empty()) {
        out.line();
        writeParentGenotypes(out, table, layout, sibship::identifierColumn(session, layout), fathers, mothers);
    }
    out.line();
    out.line("0");
    out.close();
    if (ids) ids->close();
}

}  // namespace moltra
