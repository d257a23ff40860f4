// The second half of the COLONY v2.0 main file: candidate fathers and
// mothers, the offspring whose known father or mother is a candidate, the
// sibships of known parents who are not, the excluded relations (none), and
// the companion files that list and count them.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/text_hash.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/output_names.h"
#include "writers/sibship/colonyv2_parts.h"

namespace moltra::sibship {

namespace {

// The candidates of one sex: their lines, and their labels as the table
// spells them, by which an offspring's known parent is found.
struct Candidates {
    explicit Candidates(common::MissingCodeRanks& r) : ranks(r) {}
    common::MissingCodeRanks& ranks;
    std::vector<std::string> lines;
    TextSet labels;
    std::int32_t count() const { return static_cast<std::int32_t>(lines.size()); }
    void add(const RawTable& table, const RawColumns& layout, std::int32_t row, std::string_view prefix) {
        const auto number = count() + 1;
        std::string label = layout.hasIdentifiers ? std::string(table.text(row, layout.idColumn))
                                                 : std::string(prefix) + std::to_string(number);
        lines.push_back(rowLine(rowLabel(table, layout, row, prefix, number), table, layout, row, ranks));
        labels.insert(std::move(label));
    }
};

// The candidate pass: each data row once, in table order, that lies in a
// chosen population and a parent cohort. With a sex column a row is a father
// once for each male code equal to its sex cell and a mother when a female
// code equals it; without one every candidate is both.
void gatherCandidates(Session& session, const RawColumns& layout,
                      const Choices& choices, Candidates& fathers, Candidates& mothers) {
    const RawTable& table = session.table;
    const sibship::RowFilter parents(table, layout, choices.populations, choices.parentCohorts);
    TextMap<std::int32_t> maleTimes;
    for (const std::string& code : choices.maleCodes) ++maleTimes[code];
    const TextSet female(choices.femaleCodes.begin(), choices.femaleCodes.end());
    for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
        if (!parents.passes(row)) continue;
        if (!layout.hasSex) {
            fathers.add(table, layout, row, "M-");
            mothers.add(table, layout, row, "F-");
            continue;
        }
        // A null sex cell equals no code, not even the empty one.
        if (table.isNull(row, layout.sexColumn)) continue;
        const std::string_view sex = table.text(row, layout.sexColumn);
        if (auto it = maleTimes.find(sex); it != maleTimes.end())
            for (std::int32_t i = 0; i < it->second; ++i) fathers.add(table, layout, row, "M-");
        if (female.contains(sex)) mothers.add(table, layout, row, "F-");
    }
}

void writeCandidates(Session& session, const Candidates& list, std::string_view suffix, LineWriter& out) {
    if (list.count() == 0) return;
    LineWriter file(common::outputPath(session, suffix));
    for (const std::string& line : list.lines) {
        out.line(line);
        file.line(line);
    }
    file.close();
    out.line();
}

// The known parents of one side: the offspring's known father (known
// parent 2) or known mother (known parent 1).
struct KnownSide {
    const std::vector<Offspring>& offspring;
    std::string Offspring::*value;
    const Candidates& candidates;

    const std::string& of(std::size_t i) const { return offspring[i].*value; }
    // Each offspring whose known parent is a candidate, by the candidate's
    // label.
    std::vector<char> flags() const {
        std::vector<char> flag(offspring.size(), 0);
        for (std::size_t i = 0; i < offspring.size(); ++i)
            flag[i] = !of(i).empty() && candidates.labels.contains(of(i));
        return flag;
    }
};

// The distinct non-empty known parents in order of first appearance among
// the offspring, each with the offspring that name it in offspring order.
struct Roster {
    std::vector<std::string> names;
    std::vector<std::vector<std::size_t>> members;

    explicit Roster(const KnownSide& side) {
        std::unordered_map<std::string_view, std::size_t> place;
        for (std::size_t i = 0; i < side.offspring.size(); ++i) {
            const std::string& name = side.of(i);
            if (name.empty()) continue;
            auto [it, fresh] = place.try_emplace(name, names.size());
            if (fresh) {
                names.push_back(name);
                members.emplace_back();
            }
            members[it->second].push_back(i);
        }
    }
};

// COLONY reads the number of known dyads together with the number of loci at
// which a known parent may mismatch its offspring; none may.
constexpr std::string_view kExclusionThreshold = " 0";
constexpr std::string_view kKnownPaternities = "  ! Number of known paternities, exclusion threshold";
constexpr std::string_view kKnownMaternities = "  ! Number of known maternities, exclusion threshold";

void writeKnownParentage(const KnownSide& side, const std::vector<char>& flag, std::string_view comment,
                         LineWriter& out) {
    std::int32_t count = 0;
    for (char f : flag) count += f;
    out.put(static_cast<long long>(count)).put(kExclusionThreshold).put(comment).endLine();
    out.line();
    if (count == 0) return;
    std::string line;
    for (std::size_t i = 0; i < flag.size(); ++i) {
        if (!flag[i]) continue;
        line = side.offspring[i].label + " ";
        sibship::appendText(line, common::blanksToUnderscores(side.of(i)));
        out.line(line);
    }
    out.line();
}

// The sibships of the known parents who are not candidates.
void writeSibships(const KnownSide& side, const Roster& roster, const std::vector<char>& flag,
                   std::string_view comment, LineWriter& out) {
    std::vector<std::size_t> entries;
    for (std::size_t k = 0; k < roster.names.size(); ++k)
        if (!flag[roster.members[k].front()]) entries.push_back(k);
    out.put(static_cast<long long>(entries.size())).put(comment).endLine();
    std::string line;
    for (std::size_t k : entries) {
        out.line();
        line = std::to_string(roster.members[k].size());
        for (std::size_t i : roster.members[k]) line.append(" ").append(side.offspring[i].label);
        out.line(line);
    }
    out.line();
}

// One line per known parent: the parent when a candidate, else "0", then a
// TAB and the label of each offspring that names it.
void writeSibshipFile(Session& session, std::string_view suffix, const KnownSide& side, const Roster& roster,
                      const std::vector<char>& flag) {
    LineWriter file(common::outputPath(session, suffix));
    std::string line;
    for (std::size_t k = 0; k < roster.names.size(); ++k) {
        line.clear();
        if (flag[roster.members[k].front()])
            sibship::appendText(line, common::blanksToUnderscores(roster.names[k]));
        else
            line = "0";
        for (std::size_t i : roster.members[k]) line.append("\t").append(side.offspring[i].label);
        file.line(line);
    }
    file.close();
}

void writeExcludedRelations(LineWriter& out) {
    valueLine(out, "0", "  ! Number of offspring with known excluded paternity");
    valueLine(out, "0", "  ! Number of offspring with known excluded maternity");
    valueLine(out, "0", "  ! Number of offspring with known excluded paternal sibships");
    valueLine(out, "0", "  ! Number of offspring with known excluded maternal sibships");
}

}  // namespace

void writeRelations(Session& session, const RawColumns& layout, const Choices& choices,
                    const std::vector<Offspring>& offspring, common::MissingCodeRanks& ranks, LineWriter& out) {
    const std::optional<ParentOffspring> answer = session.run.parentOffspring;
    // Without the cohort split's "Parents" list there are no candidates: the
    // other dialogs leave that list empty, and so does a run that showed none.
    if (!(answer && hasParents(*answer) && choices.parentsListed)) {
        valueLine(out, "0 0", "  ! Number of candidate males and females");
        valueLine(out, "0 0", kKnownPaternities);
        valueLine(out, "0 0", kKnownMaternities);
        valueLine(out, "0", "  ! Number of known paternal sibships");
        valueLine(out, "0", "  ! Number of known maternal sibships");
        writeExcludedRelations(out);
        out.close();
        return;
    }

    Candidates fathers(ranks);
    Candidates mothers(ranks);
    gatherCandidates(session, layout, choices, fathers, mothers);

    LineWriter info(common::outputPath(session, "-COLONY_V2 INFO.txt"));
    info.put(static_cast<long long>(offspring.size())).put(" = Number of offspring").endLine();
    info.put(static_cast<long long>(fathers.count())).put(" = Number of candidate fathers").endLine();
    info.put(static_cast<long long>(mothers.count())).put(" = Number of candidate mothers").endLine();

    out.put(static_cast<long long>(fathers.count())).put(' ').put(static_cast<long long>(mothers.count()));
    out.put("  ! Number of candidate males and females").endLine();
    out.line();
    writeCandidates(session, fathers, "-COLONY_V2 FATHERS.txt", out);
    writeCandidates(session, mothers, "-COLONY_V2 MOTHERS.txt", out);

    const KnownSide paternal{offspring, &Offspring::knownParent2, fathers};
    const KnownSide maternal{offspring, &Offspring::knownParent1, mothers};
    const std::vector<char> paternity = paternal.flags();
    const std::vector<char> maternity = maternal.flags();
    writeKnownParentage(paternal, paternity, kKnownPaternities, out);
    writeKnownParentage(maternal, maternity, kKnownMaternities, out);
    const Roster fatherRoster(paternal);
    const Roster motherRoster(maternal);
    writeSibships(paternal, fatherRoster, paternity, "  ! Number of known paternal sibships", out);
    writeSibships(maternal, motherRoster, maternity, "  ! Number of known maternal sibships", out);

    info.put(static_cast<long long>(fatherRoster.names.size()))
        .put(" = Number of known paternal sibship/paternity rows")
        .endLine();
    info.put(static_cast<long long>(motherRoster.names.size()))
        .put(" = Number of known maternal sibship/maternity rows")
        .endLine();
    info.close();
    writeSibshipFile(session, "-COLONY_V2 PATERNAL SIBSHIPS.txt", paternal, fatherRoster, paternity);
    writeSibshipFile(session, "-COLONY_V2 MATERNAL SIBSHIPS.txt", maternal, motherRoster, maternity);

    writeExcludedRelations(out);
    out.close();
}

}  // namespace moltra::sibship
