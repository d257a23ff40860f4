// PEDIG: the renumbered pedigree, with founder lines for the parents that
// are no individuals of the table, and the ID table that maps the new
// numbers back to the raw identifiers.
#include "writers/writers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/numbers.h"
#include "core/output_file.h"
#include "core/run_failure.h"
#include "core/utf8.h"
#include "dataset/choosers.h"
#include "dataset/data_rows.h"
#include "dataset/value_lists.h"
#include "session/messages.h"
#include "session/session.h"
#include "session/top_forms.h"
#include "writers/common/companion_table.h"
#include "writers/common/guards.h"
#include "writers/common/output_names.h"
#include "writers/common/parent_sexes.h"
#include "writers/common/pedigree_table.h"
#include "writers/common/pedigree_writers.h"

namespace moltra {

namespace {

// The codes of the sex-code chooser; a sex cell in neither list gives no
// sex field.
struct SexCodes {
    std::vector<std::string> male, female;

    std::optional<char> field(const RawTable& table, std::int32_t row, std::int32_t col) const {
        if (table.isNull(row, col)) return std::nullopt;
        const std::string_view cell = table.text(row, col);
        if (std::find(female.begin(), female.end(), cell) != female.end()) return '2';
        if (std::find(male.begin(), male.end(), cell) != male.end()) return '1';
        return std::nullopt;
    }
};

// Asks for the male and female codes until every code is placed, or until
// the user deselects the sex column. Returns whether the sex column is
// still in use.
bool askSexCodes(Session& session, SexCodes& codes) {
    for (;;) {
        dataset::getParents(session);
        const dataset::Selection pick = dataset::chooseSexCodes(session, "Sex Identification for PEDIG");
        codes.male = pick.chosen;
        codes.female = pick.second;
        if (pick.source.empty()) return true;
        const ui::MsgAnswer answer = session.host().msgBox(
            "All sex labels must be used. If there are individuals of unknown sex then the Column Containing Sex "
            "must be deselected.\r\rDo you want to deselect the Column Containing Sex?",
            ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Residual Sex Labels");
        if (answer == ui::MsgAnswer::Yes) {
            untickRawDataOption(session, kSexCol);
            return false;
        }
    }
}


// The full layout's columns and the cohort offset.
struct Full {
    std::int32_t cohortCol = 0, sexCol = 0, popCol = 0;
    bool hasPopulations = false;
    double offset = 0;
    SexCodes codes;

    // Cohort, sex and population fields of a row of `table`, each preceded
    // by a blank.
    std::string fields(const RawTable& table, std::int32_t row) const {
        auto cohort = parseNumber(table.text(row, cohortCol));
        if (!cohort || table.isNull(row, cohortCol))
            throw RunFailure(RunFailure::Kind::NotANumber,
                             "The cohort \"" + std::string(table.text(row, cohortCol)) +
                                 "\" does not read as a number, as the PEDIG file needs it.");
        std::string out = " " + doubleForm(*cohort + offset);
        if (auto sex = codes.field(table, row, sexCol)) out.append(" ").push_back(*sex);
        out += ' ';
        out += hasPopulations ? std::string(table.text(row, popCol)) : std::string("1");
        return out;
    }
};

constexpr std::string_view kUnknownParents = " 0000000000 0000000000";

}  // namespace

void Pedig(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kParents);
    if (!common::columnsTicked(session, {{layout.hasIdentifiers && layout.hasParent1 && layout.hasParent2,
                                          "A PEDIG input file cannot be created because 'Individual ID', 'Known "
                                          "Parent 1', or 'Known Parent 2' column(s) were not selected."}}))
        return;
    // Cohort and sex are converted only for the full layout, whose questions
    // the user may decline; until then only their ticks count.
    const RawDataSpec spec = session.spec();
    if (!spec.ticked(kCohortCol) || !spec.ticked(kSexCol))
        inform(session, "Incomplete Data",
                         "The PEDIG input file will only contain Individual, Sire, and Dam ID's because the "
                         "'Cohort/Birth' or 'Sex' column(s) were not selected.");
    LineWriter pedigreeFile(common::outputPath(session, "-PEDIG.txt"));
    common::CompanionTable idTable(common::outputPath(session, "-PEDIG ID TABLE.txt"));

    const std::vector<std::string> populations = common::choosePedigreePopulations(session, "PEDIG");

    std::optional<Full> full;
    std::optional<dataset::CohortItems> cohorts;
    SexCodes codes;
    if (spec.ticked(kCohortCol) && spec.ticked(kSexCol) && askSexCodes(session, codes)) {
        cohorts = dataset::chooseCohortItems(session, "Cohort Identification for PEDIG");
        const RawColumns taken = session.columns(RawColumns::kCohorts | RawColumns::kSex);
        full.emplace();
        full->cohortCol = taken.cohortColumn;
        full->sexCol = taken.sexColumn;
        full->hasPopulations = layout.hasPopulations;
        full->popCol = layout.popColumn;
        const auto& chosen = cohorts->items();
        if (std::any_of(chosen.begin(), chosen.end(), [](const std::string& c) { return textLength(c) < 4; }))
            full->offset = 1000;
        full->codes = std::move(codes);
    }

    idTable.heading(full ? "PEDIG ID\tRAW ID\tCOHORT" : "PEDIG ID\tRAW ID");
    // Without the full layout every cohort is taken: the file then lists
    // individuals, sires and dams, as the message said.
    const common::PedigreeTable table = common::hereditySort(session, populations, cohorts);
    const common::PedigreeNumbers numbers(table);
    // Sire and dam by sex where the sex codes were given.
    const common::ParentSexes sexes =
        full ? common::ParentSexes(table, full->sexCol, full->codes.female, full->codes.male)
             : common::ParentSexes();
    common::tellParentsOfOneSex(session, table, sexes, "PEDIG");

    std::string line;
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        const common::RowIds& ids = table.rowIds[static_cast<std::size_t>(r)];
        const std::int32_t a = numbers.of(ids.name);
        const auto [sire, dam] = sexes.sireAndDam(table, r);
        line =
            std::to_string(a) + ' ' + std::to_string(numbers.parent(sire)) + ' ' + std::to_string(numbers.parent(dam));
        if (full) line += full->fields(table.pedData, r) + " 00000000";
        pedigreeFile.line(line);
        LineWriter& idLine = idTable.file();
        idLine.put(static_cast<long long>(a)).put('\t').put(table.pedData.text(r, table.idCol));
        if (full) idLine.put('\t').put(table.pedData.text(r, full->cohortCol));
        idLine.endLine();
    }

    // One line for each parent that is no individual of the table, so that
    // every number the lines above name is defined. In the full layout its
    // cohort, sex and population come from its own record in the raw table
    // (the first row whose identifier is written as the parent cell); a
    // parent without one gets the birth date 0 (unknown), no sex field and
    // the population 0.
    std::unordered_map<std::string, std::int32_t> recordOf;
    if (full && !numbers.founders().empty()) {
        for (const common::Founder& f : numbers.founders()) recordOf.emplace(f.name, 0);
        const dataset::RowRange rows = dataset::dataRows(session);
        for (std::int32_t r = rows.first; r <= rows.last; ++r) {
            auto it = recordOf.find(std::string(session.table.text(r, table.idCol)));
            if (it != recordOf.end() && it->second == 0) it->second = r;
        }
    }
    for (const common::Founder& founder : numbers.founders()) {
        const std::int32_t f = numbers.of(founder.name);
        const std::int32_t raw = full ? recordOf[founder.name] : 0;
        if (raw == 0) {
            pedigreeFile.line(std::to_string(f) + std::string(kUnknownParents) + (full ? " 0 0 00000000" : ""));
            LineWriter& idLine = idTable.file();
            idLine.put(static_cast<long long>(f)).put('\t').put(founder.name);
            if (full) idLine.put('\t');
            idLine.endLine();
            continue;
        }
        pedigreeFile.line(std::to_string(f) + std::string(kUnknownParents) + full->fields(session.table, raw) +
                          " 00000000");
        idTable.file().put(static_cast<long long>(f)).put('\t').put(founder.name).put('\t');
        idTable.file().put(session.table.text(raw, full->cohortCol)).endLine();
    }
    pedigreeFile.close();
    idTable.close();
}

}  // namespace moltra
