#include "app/import.h"

#include <exception>
#include <filesystem>

#include "app/handoff.h"
#include "app/import_checks.h"
#include "app/import_preview.h"
#include "app/import_sources.h"
#include "app/import_text.h"
#include "app/spec_form.h"
#include "core/raw_data_spec.h"
#include "core/run_failure.h"
#include "platform/automation_error.h"
#include "session/messages.h"
#include "session/session.h"

namespace moltra {

namespace {

// Reads the planned source into the table; false after a data error.
// `shape` gets the columns of the first line of data beyond the table
// unless columns after the alleles are declared (they are then as the user
// means them).
bool readSource(SpecForm& form, const ImportPlan& plan, RawTable& table, SourceShape& shape) {
    ui::Host& host = form.host();
    const RawDataSpec spec(form);
    const std::int32_t firstDataRow = spec.ticked(kAddCols) ? 0 : spec.firstDataRow();
    switch (plan.kind) {
        case FileType::Text:
        case FileType::Csv:
        case FileType::Prn: {
            TextSource source{plan.path, FieldFormat{form.delimChar},
                              form.cmbDelimit.listIndex() == SpecForm::kDelimiterComma, firstDataRow};
            switch (importDelimitedText(source, plan.colCount, table, &shape)) {
                case TextImportResult::Read: return true;
                case TextImportResult::Empty:
                    inform(host, "Data Error", "The text file is empty, please select another file.");
                    return false;
                case TextImportResult::TooFewColumns:
                    inform(host, "Data Error",
                              "The data specifications indicate more columns than exist in the Text file. Please "
                              "verify your 'Number of Loci' and 'Column Containing First Allele' input "
                              "specifications.");
                    return false;
            }
            return false;
        }
        case FileType::Excel: {
            SourceReadResult result;
            try {
                result = readWorksheetSource(plan.path, form.excelSheet, plan.colCount, table, firstDataRow, &shape);
            } catch (const platform::AutomationError&) {
                cannotAutomateExcel(host);
                return false;
            }
            if (result == SourceReadResult::Read) return true;
            inform(host, "Data Error",
                      "The data specifications indicate more columns than exist in the Excel file. Please verify "
                      "your 'Number of Loci' and 'Column Containing First Allele' input specifications.");
            return false;
        }
        case FileType::Access: {
            SourceReadResult result;
            try {
                result = readDatabaseSource(plan.path, form.accessSource, form.accessIsQuery != 0, plan.colCount,
                                            table, firstDataRow, &shape);
            } catch (const platform::AutomationError&) {
                cannotAutomateAccess(host);
                return false;
            }
            if (result == SourceReadResult::Read) return true;
            inform(host, "Data Error",
                      "The data specifications indicate more columns than exist in the Access file. Please verify "
                      "your 'Number of Loci' and 'Column Containing First Allele' input specifications.");
            return false;
        }
    }
    return false;
}

void importFailed(ui::Host& host, const std::string& why) {
    host.msgBox("The raw data could not be imported.\r\r" + why, ui::MsgButtons::OK, ui::MsgIcon::Critical,
                "Import Failed");
}

}  // namespace

void importRawData(Session& session) {
    SpecForm& form = session.form<SpecForm>();
    ui::Host& host = form.host();
    try {
        std::optional<ImportPlan> plan = checkImport(form, session.table);
        if (!plan) return;
        SourceShape shape;
        if (!readSource(form, *plan, session.table, shape)) return;
        refuseNulCells(session.table, std::filesystem::path(plan->path).filename().string());
        // People separate populations by a blank line (a row of empty cells
        // in a worksheet): it is no individual.
        session.table.dropBlankRows(RawDataSpec(form).firstDataRow());
        if (plan->kind == FileType::Access) makeNullAllelesMissing(form, session.table);
        if (!checkAlleleCells(form, session.table)) return;
        form.browser.record();
        std::string preview = previewText(form, session.table);
        if (const std::string note = unreadColumnsNote(shape.unreadColumns, plan->colCount); !note.empty())
            preview += "\r\r" + note;
        if (const std::string note = halfTypedNote(form, session.table); !note.empty()) preview += "\r\r" + note;
        ui::MsgAnswer answer = host.msgBox(
            "Here is data for the first individual as specified by your input. Click 'YES' if correct or 'NO' to "
            "make changes.\r\r" +
                preview,
            ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Data Preview");
        if (answer == ui::MsgAnswer::Yes) handOffToOutputSelections(session);
    } catch (const RunFailure& e) {
        importFailed(host, e.what());
    } catch (const std::exception& e) {
        importFailed(host, e.what());
    }
}

}  // namespace moltra
