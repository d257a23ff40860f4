#include "writers/pedigree_capture/wombat.h"

#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "core/output_file.h"
#include "formats/genepop/multi_common.h"
#include "formats/output_names.h"
#include "writers/pedigree_capture/covariate_dialog.h"
#include "writers/pedigree_capture/model_effects.h"
#include "writers/pedigree_capture/pedigree_table.h"
#include "writers/pedigree_capture/pedigree_writers.h"

namespace moltra {

namespace {

using pedigree::ModelEffects;
using pedigree::ModelRow;
using pedigree::underscored;

constexpr std::size_t kStemLength = 14;
constexpr std::size_t kValuesPerLine = 19;  // " 1.0" each: 76 characters

std::string analysisLine(int analysis) {
    switch (analysis) {
        case pedigree_capture::kMultivariate: return "ANAL MUV";
        case pedigree_capture::kSingleTraitRR: return "ANAL RR";
        case pedigree_capture::kMultiTraitRR: return "ANAL MRR";
        default: return "ANAL UNI";
    }
}

std::string modelTerm(const ModelRow& row) {
    const std::string name = underscored(row.name);
    switch (row.effect) {
        case pedigree_capture::kCov: return " COV " + name + "(2,POL)";
        case pedigree_capture::kRan: return " RAN " + name + " NRM";
        case pedigree_capture::kRrc: return " RRC " + name + "(3,BAF)";
        case pedigree_capture::kExt: return " EXT " + name;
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

}  // namespace

void Wombat(Session& session) {
    RawDataSpec spec = session.spec();
    if (!pedigree::modelColumnsGiven(session, "a WOMBAT", false)) return;
    const std::string typed = outputBaseName(session);
    const std::string stem(genepop::firstChars(underscored(typed), kStemLength));
    LineWriter par(outputPathWithBase(session, stem, "-WOMBAT.par"));
    LineWriter ped(outputPathWithBase(session, stem, "-WOMBAT_PED.txt"));
    LineWriter data(outputPathWithBase(session, stem, "-WOMBAT_DATA.txt"));

    const pedigree::ModelChoices choices = pedigree::askModelChoices(session, "WOMBAT");
    const std::int32_t n = choices.effects;

    const pedigree::PedigreeTable table = pedigree::hereditySort(session, choices.cohorts);
    const RawTable& raw = session.table;
    const bool headings = spec.ticked(kHeadingRow);
    const std::int32_t h = headings ? spec.value(kHeadingRow) : 0;
    auto heading = [&](std::int32_t col) { return std::string(raw.text(h, col)); };
    const std::string pedHeader = headings ? heading(table.idCol) + "\t" + heading(table.parent2Col) + "\t" +
                                                 heading(table.parent1Col)
                                           : "ID\tSire\tDam";
    ped.line("#" + pedHeader);

    const ModelEffects model = pedigree::readModelEffects(session, n, table);
    const std::size_t t = model.traits.size();
    std::vector<std::string> header{"# Trait Number", pedHeader};
    for (std::size_t i = 0; i < model.rows.size(); ++i)
        if (model.rows[i].effectRow())
            header.push_back(headings ? heading(model.rows[i].column) : "Effect " + std::to_string(i + 1));
    header.push_back(t == 1 && headings ? heading(model.rows[model.traits[0]].column) : "Trait");
    data.line(pedigree::joinTabs(header));

    std::vector<std::string> fields;
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        const std::string who = std::string(table.pedData.text(r, table.idCol)) + "\t" +
                                std::string(table.pedData.text(r, table.parent2Col)) + "\t" +
                                std::string(table.pedData.text(r, table.parent1Col));
        ped.line(who);
        for (std::size_t k = 0; k < t; ++k) {
            fields.assign({std::to_string(k + 1), who});
            for (const ModelRow& row : model.rows)
                if (row.effectRow()) fields.push_back(pedigree::effectField(row, table, r));
            fields.emplace_back(table.pedData.text(r, model.rows[model.traits[k]].column));
            data.line(pedigree::joinTabs(fields));
        }
    }

    const std::string count = std::to_string(t);
    par.line("COMMENT Made from original file " + typed + " on " + pedigree::dateStamp());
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
    if (headings) {
        par.line(" " + underscored(heading(table.idCol)) + " " + std::to_string(table.pedRows));
        par.line(" " + underscored(heading(table.parent2Col)));
        par.line(" " + underscored(heading(table.parent1Col)));
    } else {
        par.line(" Animal " + std::to_string(table.pedRows));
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
        if (!row.trait) par.line(modelTerm(row));
    for (std::size_t k = 0; k < t; ++k)
        par.line(" TRAIT " + underscored(model.rows[model.traits[k]].name) + " " + std::to_string(k + 1));
    par.line("END MODEL");
    par.line();
    for (const ModelRow& row : model.rows) {
        if (row.effect != pedigree_capture::kRan && row.effect != pedigree_capture::kRrc) continue;
        par.line("VAR " + underscored(row.name) + " " + count);
        startingValues(par, t);
    }
    par.line("VAR RESIDUAL " + count);
    startingValues(par, t);

    par.close();
    ped.close();
    data.close();
    session.form<pedigree_capture::CovariateDialog>().unload();
}

}  // namespace moltra
