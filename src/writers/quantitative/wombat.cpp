// WOMBAT: parameter file, pedigree (identifier, sire, dam) and
// data file with one line per individual and trait, for the model effects
// the user describes in the covariate dialog.
#include "writers/writers.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

#include "core/output_file.h"
#include "core/run_failure.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/covariate_dialog.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/common/pedigree_table.h"
#include "writers/common/pedigree_writers.h"
#include "writers/quantitative/model_effects.h"

namespace moltra {

namespace {

using quantitative::ModelEffects;
using quantitative::ModelRow;
using quantitative::underscored;

constexpr std::size_t kStemLength = 14;
constexpr std::size_t kValuesPerLine = 19;  // " 1.0" each: 76 characters

std::string analysisLine(int analysis) {
    switch (analysis) {
        case common::kMultivariate: return "ANAL MUV";
        case common::kSingleTraitRR: return "ANAL RR";
        case common::kMultiTraitRR: return "ANAL MRR";
        default: return "ANAL UNI";
    }
}

std::string modelTerm(const ModelRow& row, const std::string& name) {
    switch (row.effect) {
        case common::kCov: return " COV " + name + "(2,POL)";
        case common::kRan: return " RAN " + name + " NRM";
        case common::kRrc: return " RRC " + name + "(3,BAF)";
        case common::kExt: return " EXT " + name;
        default: return " FIX " + name;
    }
}

// The starting values of a t x t covariance matrix: one " 1.0" for each
// element of its lower triangle.
void startingValues(LineWriter& par, std::size_t t) {
    const std::size_t values = t * (t + 1) / 2;
    std::string line;
    for (std::size_t i = 0; i < values; ++i) {
        line += " 1.0";
        if ((i + 1) % kValuesPerLine == 0 || i + 1 == values) {
            par.line(line);
            line.clear();
        }
    }
}

// The codes WOMBAT reads for the animals: whole numbers from 1 to
// 2147483647, 0 for an unknown parent, every animal above both its parents.
// Identifiers that already are such codes (digits only, each value written
// one way, parents below their offspring) stay as they are; otherwise every
// animal is renumbered, parents that are no individuals of the table first,
// then the individuals with each after its parents, and an ID table maps
// the numbers back. A pedigree loop (an animal among its own ancestors)
// leaves no such numbering and stops the run, naming the animals of the loop.
class AnimalCodes {
public:
    explicit AnimalCodes(const common::PedigreeTable& table) {
        if (readable(table)) return;
        renumbered_ = true;
        const common::PedigreeNumbers numbers(table);
        std::int32_t next = 0;
        for (const common::Founder& f : numbers.founders()) codes_.emplace(f.name, ++next);
        // Individuals in the order of their numbers, each after its parents.
        std::vector<const common::RowIds*> byNumber(static_cast<std::size_t>(numbers.individuals()) + 1, nullptr);
        std::unordered_map<std::string, const common::RowIds*> rowOf;
        for (std::int32_t r = 1; r <= table.pedRows; ++r) {
            const common::RowIds& ids = table.rowIds[static_cast<std::size_t>(r)];
            byNumber[static_cast<std::size_t>(numbers.of(ids.name))] = &ids;
            rowOf.emplace(ids.name, &ids);
        }
        std::unordered_map<std::string, bool> visiting;
        std::vector<std::pair<const common::RowIds*, int>> stack;
        for (std::size_t k = 1; k < byNumber.size(); ++k) {
            stack.push_back({byNumber[k], 0});
            while (!stack.empty()) {
                auto& [ids, step] = stack.back();
                if (step == 0 && codes_.contains(ids->name)) {
                    stack.pop_back();
                    continue;
                }
                if (step == 0 && visiting[ids->name]) refuseLoop(stack);
                visiting[ids->name] = true;
                if (step < 2) {
                    const std::string& parent = step++ == 0 ? ids->parent2Name : ids->parent1Name;
                    auto it = rowOf.find(parent);
                    if (!parent.empty() && it != rowOf.end()) stack.push_back({it->second, 0});
                    continue;
                }
                codes_.emplace(ids->name, ++next);
                stack.pop_back();
            }
        }
    }

    bool renumbered() const { return renumbered_; }
    // The number of an individual, by which the data file is sorted.
    std::int64_t number(const std::string& name) const {
        if (!renumbered_) return std::stoll(name);
        auto it = codes_.find(name);
        return it == codes_.end() ? 0 : it->second;
    }
    // The code of an individual or parent; "0" for an unknown parent.
    std::string of(const std::string& name) const {
        if (name.empty()) return "0";
        if (!renumbered_) return name;
        auto it = codes_.find(name);
        return it == codes_.end() ? "0" : std::to_string(it->second);
    }
    // (code, identifier) in the order of the codes.
    std::vector<std::pair<std::int32_t, std::string>> table() const {
        std::vector<std::pair<std::int32_t, std::string>> out;
        for (const auto& [name, code] : codes_) out.emplace_back(code, name);
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    // The animal on top of the walk is met again below it: from there up,
    // each animal of the walk is a parent of the one below it, and the
    // animal met again is a parent of the one just under the top.
    [[noreturn]] static void refuseLoop(const std::vector<std::pair<const common::RowIds*, int>>& stack) {
        const std::string& again = stack.back().first->name;
        std::size_t from = 0;
        while (from + 1 < stack.size() && stack[from].first->name != again) ++from;
        std::string links;
        for (std::size_t i = from; i + 1 < stack.size(); ++i) {
            const std::string& child = stack[i].first->name;
            const std::string& parent = stack[i + 1].first->name;
            links += (links.empty() ? "" : i + 2 == stack.size() ? ", and " : ", ") + parent + " is a parent of " + child;
        }
        throw RunFailure(RunFailure::Kind::Other,
                         "The pedigree loops: " + links +
                             ". WOMBAT needs every animal coded above its parents; correct the known-parent cells of "
                             "these animals.");
    }
    static std::optional<std::int64_t> code(const std::string& name) {
        if (name.empty() || name.size() > 10 || name.front() == '0') return std::nullopt;
        if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
        const std::int64_t v = std::stoll(name);
        return v <= 2147483647 ? std::optional<std::int64_t>(v) : std::nullopt;
    }
    static bool readable(const common::PedigreeTable& table) {
        for (std::int32_t r = 1; r <= table.pedRows; ++r) {
            const common::RowIds& ids = table.rowIds[static_cast<std::size_t>(r)];
            const auto id = code(ids.name);
            if (!id) return false;
            for (const std::string* parent : {&ids.parent1Name, &ids.parent2Name}) {
                if (parent->empty()) continue;
                const auto p = code(*parent);
                if (!p || *p >= *id) return false;
            }
        }
        return true;
    }

    bool renumbered_ = false;
    std::unordered_map<std::string, std::int32_t> codes_;
};

}  // namespace

void Wombat(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kCohorts | RawColumns::kSex);
    if (!quantitative::modelColumnsGiven(session, "a WOMBAT", false)) return;
    const std::string typed = outputBaseName(session);
    // The parameter file names the others, each read as a word.
    const std::string stem(common::firstChars(common::nameReadWhole(typed, common::NameReader::Word), kStemLength));
    LineWriter par(common::outputPathWithBase(session, stem, "-WOMBAT.par"));
    LineWriter ped(common::outputPathWithBase(session, stem, "-WOMBAT_PED.txt"));
    LineWriter data(common::outputPathWithBase(session, stem, "-WOMBAT_DATA.txt"));

    const quantitative::ModelChoices choices = quantitative::askModelChoices(session, layout, "WOMBAT");
    const std::int32_t n = choices.effects;

    const common::PedigreeTable table = common::hereditySort(session, choices.populations, choices.cohorts);
    const AnimalCodes codes(table);
    const common::ParentSexes sexes = quantitative::parentSexes(layout, table, choices.sexes);
    common::tellParentsOfOneSex(session, table, sexes, "WOMBAT");
    const RawTable& raw = session.table;
    const bool headings = layout.hasHeadings;
    const std::int32_t h = layout.headingRow;
    auto heading = [&](std::int32_t col) { return std::string(raw.text(h, col)); };
    // Placed by sex, a column mixes both known-parent columns: no heading of
    // the table names it.
    const bool parentHeadings = headings && !layout.hasSex;
    const std::string pedHeader =
        (headings ? heading(table.idCol) : "ID") + "\t" +
        (parentHeadings ? heading(table.parent2Col) + "\t" + heading(table.parent1Col) : "Sire\tDam");
    ped.line("#" + pedHeader);

    const ModelEffects model = quantitative::readModelEffects(session, n, table);
    const std::size_t t = model.traits.size();
    std::vector<std::string> header{"# Trait Number", pedHeader};
    for (std::size_t i = 0; i < model.rows.size(); ++i)
        if (model.rows[i].effectRow())
            header.push_back(headings ? heading(model.rows[i].column) : "Effect " + std::to_string(i + 1));
    header.push_back(t == 1 && headings ? heading(model.rows[model.traits[0]].column) : "Trait");
    data.line(quantitative::joinTabs(header));

    auto who = [&](std::int32_t r) {
        const auto [sire, dam] = sexes.sireAndDam(table, r);
        return codes.of(table.rowIds[static_cast<std::size_t>(r)].name) + "\t" + codes.of(sire) + "\t" + codes.of(dam);
    };
    for (std::int32_t r = 1; r <= table.pedRows; ++r) ped.line(who(r));

    // WOMBAT reads the data file sorted by animal code, then by trait.
    std::vector<std::int32_t> byCode(static_cast<std::size_t>(std::max(table.pedRows, 0)));
    std::iota(byCode.begin(), byCode.end(), 1);
    std::stable_sort(byCode.begin(), byCode.end(), [&](std::int32_t a, std::int32_t b) {
        return codes.number(table.rowIds[static_cast<std::size_t>(a)].name) <
               codes.number(table.rowIds[static_cast<std::size_t>(b)].name);
    });
    std::vector<std::string> fields;
    for (std::int32_t r : byCode) {
        const std::string animal = who(r);
        for (std::size_t k = 0; k < t; ++k) {
            fields.assign({std::to_string(k + 1), animal});
            for (const ModelRow& row : model.rows)
                if (row.effectRow()) fields.push_back(quantitative::effectField(row, table, r));
            fields.emplace_back(table.pedData.text(r, model.rows[model.traits[k]].column));
            data.line(quantitative::joinTabs(fields));
        }
    }

    const std::string count = std::to_string(t);
    par.line("COMMENT Made from original file " + typed + " on " + quantitative::dateStamp());
    par.line();
    par.line(analysisLine(model.analysis) + " " + count);
    par.line();
    par.line("PEDS " + stem + "-WOMBAT_PED.txt");
    par.line();
    if (t == 1) {
        par.line("DATA " + stem + "-WOMBAT_DATA.txt");
        par.line(" Num_Trait");
    } else {
        par.line("DATA " + stem + "-WOMBAT_DATA.txt GRP");
        std::string numbers = " TRNOS";
        for (std::size_t k = 1; k <= t; ++k) numbers += " " + std::to_string(k);
        par.line(numbers);
        par.line(" Trait " + count);
    }
    // WOMBAT finds an effect of the MODEL block by the name of its column in
    // the DATA block, letter for letter: an effect on the identifier column
    // (the animal) takes the identifier's name there too.
    const std::string animalName = headings ? underscored(heading(table.idCol)) : "Animal";
    auto effectName = [&](const ModelRow& row) { return row.animal ? animalName : underscored(row.name); };
    par.line(" " + animalName + " " + std::to_string(table.pedRows));
    if (parentHeadings) {
        par.line(" " + underscored(heading(table.parent2Col)));
        par.line(" " + underscored(heading(table.parent1Col)));
    } else {
        par.line(" Sire");
        par.line(" Dam");
    }
    for (const ModelRow& row : model.rows) {
        if (!row.effectRow()) continue;
        std::string line = " " + underscored(row.name);
        if (row.levels.count() >= 1) line += " " + std::to_string(row.levels.count());
        par.line(line);
    }
    if (t == 1) {
        par.line(" " + underscored(model.rows[model.traits[0]].name));
    } else {
        std::string names = " NAMES ";
        for (std::size_t k : model.traits) names += " " + underscored(model.rows[k].name);
        par.line(names);
    }
    par.line("END DATA");
    par.line();
    par.line("MODEL");
    for (const ModelRow& row : model.rows)
        if (!row.trait) par.line(modelTerm(row, effectName(row)));
    for (std::size_t k = 0; k < t; ++k)
        par.line(" TRAIT " + underscored(model.rows[model.traits[k]].name) + " " + std::to_string(k + 1));
    par.line("END MODEL");
    par.line();
    for (const ModelRow& row : model.rows) {
        if (row.effect != common::kRan && row.effect != common::kRrc) continue;
        par.line("VAR " + effectName(row) + " " + count);
        startingValues(par, t);
    }
    par.line("VAR RESIDUAL " + count);
    startingValues(par, t);

    if (codes.renumbered()) {
        common::CompanionTable ids(common::outputPathWithBase(session, stem, "-WOMBAT ID TABLE.txt"), "WOMBAT ID\tRAW ID");
        for (const auto& [code, name] : codes.table()) ids.line(code, name);
        ids.close();
    }
    par.close();
    ped.close();
    data.close();
    session.form<common::CovariateDialog>().unload();
}

}  // namespace moltra
