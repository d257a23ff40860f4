#include "writers/mark_recapture/capture_table.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/output_file.h"
#include "core/raw_table.h"
#include "dataset/choosers.h"
#include "dataset/data_rows.h"
#include "dataset/populations.h"
#include "dataset/value_lists.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/covariate_dialog.h"
#include "writers/common/multi_common.h"

namespace moltra::mark_recapture {
namespace {

bool holdsNothing(const RawTable& t, std::int32_t r, std::int32_t c) { return t.kind(r, c) == CellKind::Nothing; }

// A cell's text for comparing with a list entry; a null cell equals no entry.
std::optional<std::string_view> cellValue(const RawTable& t, std::int32_t r, std::int32_t c) {
    if (t.isNull(r, c)) return std::nullopt;
    return t.text(r, c);
}

bool strataWritable(Session& session, const CaptureRun& run, std::int32_t maxStrata) {
    if (run.msCol < 1) return true;
    auto refuse = [&session](const std::string& text) {
        moltra::refuse(session, text, "Input Error");
        return false;
    };
    if (maxStrata > 0 && run.strata.sexIDNum > maxStrata)
        return refuse("There are " + std::to_string(run.strata.sexIDNum) +
                      " multi-strata values, but only " + std::to_string(maxStrata) +
                      " letters (A to Z) to code them with; no file was written.");
    for (std::int32_t row : run.capture.rows)
        if (run.stratum(session.table, row) == 0)
            return refuse("Every record of a chosen sample must hold a multi-strata value; row " +
                          std::to_string(session.table.sourceRow(row)) + " holds none, so no file was written.");
    return true;
}

}  // namespace

ValueList getSamples(Session& session, const RawColumns& layout) {
    const dataset::RowRange rows = dataset::dataRows(session);
    return dataset::distinctValues(session.table, layout.sampleColumn, rows.first, rows.last,
                                   holdsNothing);
}

CaptureTable sampleSort(Session& session, const RawColumns& layout, const std::vector<std::string>& chosen,
                        const std::vector<std::string>& occasions) {
    const RawTable& table = session.table;
    const std::int32_t popCol = layout.popColumn;
    const std::int32_t sampleCol = layout.sampleColumn;
    const std::int32_t indCol = layout.idColumn;
    const dataset::RowRange rows = dataset::dataRows(session);

    const std::unordered_set<std::string_view> populations(chosen.begin(), chosen.end());
    std::unordered_map<std::string_view, std::int32_t> occasionOf;
    for (std::size_t i = 0; i < occasions.size(); ++i)
        occasionOf.try_emplace(occasions[i], static_cast<std::int32_t>(i));

    // Selection and grouping in one pass: each individual collects its
    // selected rows in table order.
    std::unordered_map<std::string, std::int32_t> individualOf;
    std::vector<std::string> ids;
    std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> records;  // (occasion, row)
    for (std::int32_t r = rows.first; r <= rows.last; ++r) {
        const auto pop = cellValue(table, r, popCol);
        if (!pop || !populations.contains(*pop)) continue;
        const auto sample = cellValue(table, r, sampleCol);
        if (!sample) continue;
        const auto occ = occasionOf.find(*sample);
        if (occ == occasionOf.end()) continue;
        std::string id(table.text(r, indCol));
        auto [it, fresh] = individualOf.try_emplace(id, static_cast<std::int32_t>(ids.size()));
        if (fresh) {
            ids.push_back(std::move(id));
            records.emplace_back();
        }
        records[static_cast<std::size_t>(it->second)].emplace_back(occ->second, r);
    }

    // Occasion order within each individual; of two records in one
    // occasion the earlier row stays.
    CaptureTable capture;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        auto& own = records[k];
        std::stable_sort(own.begin(), own.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::int32_t last = -1;
        for (const auto& [occ, row] : own) {
            if (occ == last) continue;
            last = occ;
            capture.rows.push_back(row);
            capture.occasion.push_back(occ);
        }
        capture.rawIDs.push_back(ids[k]);
        capture.first.push_back(capture.sampleRows());
    }
    return capture;
}

ValueList captureValues(const RawTable& table, const CaptureTable& capture, std::int32_t col) {
    ValueList list;
    list.sexIDList.assign(1, std::string());
    std::unordered_set<std::string> listed;
    for (std::int32_t row : capture.rows) {
        if (holdsNothing(table, row, col)) continue;
        std::string value(table.text(row, col));
        if (listed.insert(value).second) list.sexIDList.push_back(std::move(value));
    }
    list.sexIDNum = static_cast<std::int32_t>(list.sexIDList.size()) - 1;
    return list;
}

void getLetter(std::int32_t number, std::string& letter) {
    if (number >= 1 && number <= 26) letter = std::string(1, static_cast<char>('A' + number - 1));
}

std::int32_t CaptureRun::stratum(const RawTable& table, std::int32_t row) const {
    if (holdsNothing(table, row, msCol)) return 0;
    const std::string_view value = table.text(row, msCol);
    for (std::int32_t k = 1; k <= strata.sexIDNum; ++k)
        if (strata.sexIDList[static_cast<std::size_t>(k)] == value) return k;
    return 0;
}

bool CaptureRun::deathMark(const RawTable& table, std::int32_t individual) const {
    if (deathCol < 1) return false;
    const auto& c = capture;
    for (std::int32_t s = c.first[static_cast<std::size_t>(individual - 1)]; s < c.first[static_cast<std::size_t>(individual)];
         ++s) {
        const std::int32_t row = c.rows[static_cast<std::size_t>(s)];
        if (table.kind(row, deathCol) == CellKind::Nothing || table.isNull(row, deathCol)) continue;
        const std::string_view value = table.text(row, deathCol);
        if (!value.empty() && value != "0") return true;
    }
    return false;
}

bool CaptureRun::inGroup(const RawTable& table, std::int32_t individual, std::int32_t g) const {
    const std::int32_t row = capture.firstRow(individual);
    return !holdsNothing(table, row, groupCol) && table.text(row, groupCol) == groups.sexIDList[static_cast<std::size_t>(g)];
}

std::string CaptureRun::groupFields(const RawTable& table, std::int32_t individual) const {
    const char* mark = deathMark(table, individual) ? " -1" : " 1";
    if (groupCol < 1) return mark;
    std::string fields;
    for (std::int32_t g = 1; g <= groups.sexIDNum; ++g) fields += inGroup(table, individual, g) ? mark : " 0";
    return fields;
}

std::optional<CaptureRun> prepareCapture(Session& session, const RawColumns& layout, const std::string& program,
                                         std::int32_t maxStrata) {
    CaptureRun run;
    run.msCol = layout.strataColumn;
    run.groupCol = layout.groupColumn;
    run.deathCol = layout.deathColumn;

    const std::int32_t covariates =
        common::askCovariateRows(session,
                         {"Please enter the number of covariates you wish to include.", "Covariates", 0, "0"},
                         common::kCovariates);
    run.covCount = covariates - 1;
    if (covariates > 0) {
        auto& dialog = session.form<common::CovariateDialog>();
        for (int c = 0; c < covariates; ++c) {
            run.covNames.push_back(dialog.rowName(c));
            run.covColumnTexts.push_back(dialog.txtCol[c].text());
            run.covColumns.push_back(dialog.column(c));
        }
    }

    dataset::popCount(session);
    const std::vector<std::string> populations =
        dataset::choosePopulations(session, "Population Selection for " + program).chosen;

    const ValueList samples = getSamples(session, layout);
    inform(session, "Sample Selection",
           "Please select from the following samples and place them in temporal order beginning with the earliest "
           "sample.");
    run.occasions = dataset::chooseSamples(session, "Cohort Selection for " + program,
                                           entriesUpTo(samples.sexIDList, samples.sexIDNum))
                        .chosen;

    run.capture = sampleSort(session, layout, populations, run.occasions);
    if (run.groupCol >= 1) run.groups = captureValues(session.table, run.capture, run.groupCol);
    if (run.msCol >= 1) run.strata = captureValues(session.table, run.capture, run.msCol);
    if (!strataWritable(session, run, maxStrata)) {
        unloadCovariateDialog(session);
        return std::nullopt;
    }
    return run;
}

void unloadCovariateDialog(Session& session) {
    if (auto* dialog = session.loaded<common::CovariateDialog>()) dialog->unload();
}

}  // namespace moltra::mark_recapture
