// Placeholders until the workbook and database readers are wired in: the
// choosers report that the file cannot be opened, as they do for any file the
// readers refuse, and the readers fail the import with a message, so the form
// stays usable for text sources.
#include "app/import_sources.h"

#include "app/spec_form.h"
#include "core/run_failure.h"

namespace moltra {

SourceReadResult readWorksheetSource(const std::filesystem::path& workbook, const std::string&, std::int32_t,
                                     RawTable&) {
    throw RunFailure(RunFailure::Kind::FileRead, "Worksheets cannot be read yet ('" + workbook.string() + "').");
}

SourceReadResult readDatabaseSource(const std::filesystem::path& database, const std::string&, bool, std::int32_t,
                                    RawTable&) {
    throw RunFailure(RunFailure::Kind::FileRead, "Databases cannot be read yet ('" + database.string() + "').");
}

bool openWorksheetChooser(SpecForm& form, const std::filesystem::path&) {
    form.host().msgBox(
        "MOLTRA is unable to open the Microsoft Excel workbook.\r\rThe most probable reasons are either Excel is not "
        "installed on this computer, or the link in the registry key allowing for automation is wrong.\r\rExport "
        "your data to a text file and import it that route instead.",
        ui::MsgButtons::OK, ui::MsgIcon::Information, "Cannot Automate Excel");
    return false;
}

bool openTableChooser(SpecForm& form, const std::filesystem::path&) {
    form.host().msgBox(
        "MOLTRA is unable to open the Microsoft Access database.\r\rThe most probable reasons are either Access is "
        "not installed on this computer, or the link in the registry key allowing for automation is wrong.\r\rExport "
        "your data to a text file and import it that route instead.",
        ui::MsgButtons::OK, ui::MsgIcon::Information, "Cannot Automate Access");
    return false;
}

void closeTableChooserDatabase(SpecForm&) {}

}  // namespace moltra
