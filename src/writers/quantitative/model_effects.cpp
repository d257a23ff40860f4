#include "writers/quantitative/model_effects.h"

#include <ctime>

#include "dataset/choosers.h"
#include "dataset/value_lists.h"
#include "session/session.h"
#include "writers/common/guards.h"
#include "writers/common/pedigree_writers.h"

namespace moltra::quantitative {

bool modelColumnsGiven(Session& session, const std::string& file, bool cohortNeeded) {
    unsigned extras = RawColumns::kParents;
    if (cohortNeeded) extras |= RawColumns::kCohorts;
    const RawColumns layout = session.columns(extras);
    return common::columnsTicked(
        session,
        {{layout.hasIdentifiers,
          "There must be an individual identifier selected in order to make " + file + " input file."},
         {!cohortNeeded || layout.hasCohorts,
          "There must be a cohort identifier selected in order to sort the pedigree and make " + file + " input file."},
         {layout.hasParent1 && layout.hasParent2,
          "Both known parent columns must be selected in order to make " + file + " input file."}});
}

namespace {
std::optional<std::string>& fixedStamp() {
    static std::optional<std::string> stamp;
    return stamp;
}
}  // namespace

std::string underscored(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

std::int32_t askModelEffects(Session& session, const std::string& program) {
    return common::askCovariateRows(
        session, {"Please enter the number of model effects you wish to include.", program, 1, "1"},
        common::kModelEffects);
}

dataset::SexCodes chooseParentSexes(Session& session, const RawColumns& layout, const std::string& program) {
    if (!layout.hasSex) return {};
    dataset::getParents(session);
    dataset::Selection answer = dataset::chooseSexCodes(session, "Sex Identification for " + program, "Unknown");
    return {std::move(answer.chosen), std::move(answer.second)};
}

common::ParentSexes parentSexes(const RawColumns& layout, const common::PedigreeTable& table,
                                const dataset::SexCodes& codes) {
    if (!layout.hasSex) return common::ParentSexes();
    return common::ParentSexes(table, layout.sexColumn, codes.female, codes.male);
}

ModelChoices askModelChoices(Session& session, const RawColumns& layout, const std::string& program) {
    ModelChoices choices;
    choices.populations = common::choosePedigreePopulations(session, program);
    choices.sexes = chooseParentSexes(session, layout, program);
    if (layout.hasCohorts)
        choices.cohorts = dataset::chooseCohortItems(session, "Cohort Selection for " + program);
    choices.effects = askModelEffects(session, program);
    return choices;
}

ModelEffects readModelEffects(Session& session, std::int32_t n, const common::PedigreeTable& table) {
    using namespace common;
    auto& dialog = session.form<CovariateDialog>();
    const std::string idColumnText = session.spec().boxText(kIndCol);
    ModelEffects model;
    model.analysis = dialog.analysis();
    auto cell = [&table](std::int32_t r, std::int32_t c) { return table.pedData.text(r, c); };
    for (int k = 0; k < n; ++k) {
        ModelRow row;
        row.name = dialog.rowName(k);
        row.column = dialog.column(k);
        row.effect = dialog.effect(k);
        row.trait = row.effect == kTrait;
        row.animal = !row.trait && dialog.txtCol[k].text() == idColumnText;
        row.classEffect = row.effect == kFix || row.effect == kRan || row.effect == kRrc;
        if (row.classEffect) row.levels = getGeneric(dialog, k, table.pedRows, cell);
        if (row.trait) model.traits.push_back(model.rows.size());
        model.rows.push_back(std::move(row));
    }
    return model;
}

std::string effectField(const ModelRow& row, const common::PedigreeTable& table, std::int32_t pedRow) {
    const std::string_view cell = table.pedData.text(pedRow, row.column);
    if (row.classEffect) return std::to_string(row.levels.levelOf(cell));
    return std::string(cell);
}

void dataFields(std::vector<std::string>& fields, const ModelEffects& model, const common::PedigreeTable& table,
                std::int32_t pedRow) {
    fields.clear();
    for (std::size_t t : model.traits) fields.emplace_back(table.pedData.text(pedRow, model.rows[t].column));
    for (const ModelRow& row : model.rows)
        if (row.effectRow()) fields.push_back(effectField(row, table, pedRow));
}

std::vector<std::string> dataLabels(const ModelEffects& model, const RawTable& raw, std::int32_t h) {
    std::vector<std::string> labels;
    for (std::size_t t = 0; t < model.traits.size(); ++t)
        labels.push_back(h > 0 ? std::string(raw.text(h, model.rows[model.traits[t]].column))
                               : "Trait " + std::to_string(t + 2));
    for (std::size_t k = 0; k < model.rows.size(); ++k)
        if (model.rows[k].effectRow())
            labels.push_back(h > 0 ? std::string(raw.text(h, model.rows[k].column)) : "Effect " + std::to_string(k + 1));
    return labels;
}

std::string joinTabs(const std::vector<std::string>& texts) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += '\t';
        out += texts[i];
    }
    return out;
}

std::string dateStamp() {
    if (fixedStamp()) return *fixedStamp();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &local);
    return buffer;
}

void fixDateStamp(std::optional<std::string> stamp) { fixedStamp() = std::move(stamp); }

}  // namespace moltra::quantitative
