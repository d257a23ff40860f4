#include "app/conversion/conversion_form.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "app/conversion/arlequin_con.h"
#include "app/conversion/converted_layout.h"
#include "app/conversion/fstat_con.h"
#include "app/conversion/genepop_con.h"
#include "app/conversion/genetix_con.h"
#include "app/conversion/pedigree_con.h"
#include "app/conversion/population_names_dialog.h"
#include "app/destination_dialog.h"
#include "app/file_creation.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "app/start_form.h"
#include "session/program_table.h"
#include "session/session.h"

namespace moltra {

namespace conversion {

const std::vector<SourceFormat>& sourceFormats() {
    static const std::vector<SourceFormat> kSources = {
        {"ARLEQUIN", "*.txt;*.arp", ArlequinCon},
        {"BOTTLENECK", "*.txt;*.dat;*.gen", GenepopCon},
        {"FSTAT", "*.txt;*.dat;*.gen", FstatCon},
        {"GENECLASS", "*.txt;*.dat;*.gen", GenepopCon},
        {"GENEPOP", "*.txt;*.dat;*.gen", GenepopCon},
        {"GENETIX", "*.txt;*.gtx", GenetixCon},
        {"GIMLET", "*.txt;*.dat;*.gen", GenepopCon},
        {"IDENTIX", "*.txt;*.gtx", GenetixCon},
        {"MICROCHECKER", "*.txt;*.dat;*.gen", GenepopCon},
        {"ML-RELATE", "*.txt;*.dat;*.gen", GenepopCon},
        {"PEDIGREE", "*.txt;*.dat;*.gen", PedigreeCon},
        {"WHICHRUN", "*.txt;*.dat;*.gen", GenepopCon},
    };
    return kSources;
}

std::vector<TargetProgram> targetPrograms(const ProgramTable& programs) {
    std::vector<TargetProgram> targets;
    for (int i = 0; i < kProgramCount; ++i)
        if (const char* name = programs[static_cast<std::size_t>(i)].conversionName) targets.push_back({name, i});
    std::sort(targets.begin(), targets.end(),
              [](const TargetProgram& a, const TargetProgram& b) { return std::string_view(a.name) < b.name; });
    return targets;
}

}  // namespace conversion

namespace {

// Typing into a box that has the focus replaces up to this many characters.
constexpr int kFocusSelection = 200;

// The dialogs a failed conversion may leave loaded besides the forms it keeps.
constexpr const char* kConversionDialogs[] = {"Form11", "Form16"};

// The text before the first ".", or the whole name.
std::string baseNameOf(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

const conversion::SourceFormat* sourceNamed(const std::string& name) {
    for (const auto& source : conversion::sourceFormats())
        if (name == source.name) return &source;
    return nullptr;
}

}  // namespace

ConversionForm::ConversionForm(Session& session)
    : ui::Form(session.host(), "Form15", "Conversion Selection"), session_(session) {
    cmdUp.setTooltip("Move up one folder");
    cmdReturn.setTooltip("Return to original folder");
    lstOutput.setMultiSelect(ui::ListBox::Multi::Extended);

    // A target is offered when this version can write its program's files;
    // the others would only end a conversion in an error.
    const ProgramTable& programs = *session.run.programs;
    for (const auto& target : conversion::targetPrograms(programs))
        if (programs[static_cast<std::size_t>(target.box)].writer) offered_.push_back(target);

    cmbConvert.onClick = [this] { sourceChosen(); };
    File1.onClick = [this] { fileChosen(); };
    for (ui::TextBox* box : {&txtFolder, &txtFilename})
        box->onGotFocus = [box] { box->setSelection(0, kFocusSelection); };
    cmdChangeFolder.onClick = [this] { openDestinationDialog(session_, {txtFolder, &Drive1, &Dir1, &File1}); };
    cmdConvert.onClick = [this] { convert(); };
    cmdCancel.onClick = [this] {
        hide();
        session_.form<StartForm>().show();
    };
    setCancelButton(&cmdCancel);

    setLayout(ui::column({
        ui::row({
            ui::column({ui::widget(Label1), ui::widget(cmbConvert), ui::widget(Label2), ui::widget(lstOutput),
                        ui::widget(Label3)}),
            ui::column({ui::widget(Drive1), ui::row({ui::widget(cmdUp), ui::widget(cmdReturn), ui::stretch()}),
                        ui::widget(Dir1), ui::widget(File1)}),
        }),
        ui::row({ui::widget(Label4), ui::widget(txtFolder), ui::widget(cmdChangeFolder)}),
        ui::row({ui::widget(Label5), ui::widget(txtFilename)}),
        ui::row({ui::stretch(), ui::widget(cmdConvert), ui::widget(cmdCancel), ui::stretch()}),
    }));
}

void ConversionForm::formLoad() {
    for (const auto& source : conversion::sourceFormats())
        if (source.reader) cmbConvert.addItem(source.name);
    for (const auto& target : offered_) lstOutput.addItem(target.name);
    cmbConvert.setListIndex(0);
    browser.start();
    browser.returnToRecorded();
}

void ConversionForm::formUnload() {
    // The close box of the shown form leads back to the start form.
    if (visible()) session_.form<StartForm>().show();
}

std::string ConversionForm::sourceName() const {
    std::string name = cmbConvert.text();
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

void ConversionForm::sourceChosen() {
    const conversion::SourceFormat* source = sourceNamed(cmbConvert.text());
    if (!source) return;
    const std::string chosen = File1.fileName();
    File1.setPattern(source->pattern);
    if (chosen.empty()) return;
    if (int i = File1.findItem(chosen); i >= 0) File1.setListIndex(i);
}

void ConversionForm::fileChosen() {
    if (File1.listIndex() < 0) return;
    const std::string name = File1.fileName();
    setWithTooltip(txtFolder, File1.path());
    setWithTooltip(txtFilename, baseNameOf(name));
    File1.setTooltip(name);
}

void ConversionForm::convert() {
    if (File1.listIndex() < 0) {
        host().msgBox("Please select a file to convert.", ui::MsgButtons::OK, ui::MsgIcon::Exclamation,
                      "No File Selected");
        File1.setFocus();
        return;
    }
    if (lstOutput.selCount() == 0) {
        host().msgBox("You must select output sources (programs) to convert the input file into.", ui::MsgButtons::OK,
                      ui::MsgIcon::Exclamation, "No Output Sources");
        lstOutput.setFocus();
        return;
    }
    const conversion::SourceFormat* source = sourceNamed(cmbConvert.text());
    try {
        if (!source || !source->reader) throw RunFailure(RunFailure::Kind::Other, "No reader for the source format.");
        readAndWrite(*source);
        // Not recorded when it cannot be: the conversion is done all the same.
        browser.record();
    } catch (const conversion::WrongDataType& e) {
        // Nothing of the file is read, so no target can be written from it:
        // the choice of targets goes, and the road ends as after a
        // conversion.
        for (int i = 0; i < lstOutput.listCount(); ++i) lstOutput.setSelected(i, false);
        lstOutput.setListIndex(-1);
        host().msgBox("The specified " + e.format() + " file cannot be converted because it does not contain the data "
                      "type " + e.dataType() + ".",
                      ui::MsgButtons::OK, ui::MsgIcon::None, "Wrong " + e.format() + " Data Type");
        browser.record();
    } catch (const std::exception& e) {
        // Every file is closed by now. The forms keep what the conversion
        // set, so the user can look at it and try again. A file refused for
        // a reason of its own (haploid data, too large) says that reason; a
        // file that could not be read or written says which and why, since
        // the input is not to blame for that.
        for (const char* name : kConversionDialogs) session_.unloadByName(name);
        const auto* failure = dynamic_cast<const RunFailure*>(&e);
        const bool fileSystem = failure && (failure->kind() == RunFailure::Kind::FileWrite ||
                                            failure->kind() == RunFailure::Kind::FileRead);
        if (const auto* step = dynamic_cast<const RunStepFailure*>(&e); step && fileSystem) {
            reportRunFailure(session_, *step);
            return;
        }
        const bool ownReason = fileSystem || dynamic_cast<const conversion::ConversionRefusal*>(&e);
        host().msgBox(ownReason ? std::string(e.what())
                                : std::string("There was an error converting your file, please verify that the file you "
                                              "have specified is an input file for the program you have selected to "
                                              "convert from."),
                      ui::MsgButtons::OK, ui::MsgIcon::Critical, "Conversion Error");
        return;
    }
    finish();
}

void ConversionForm::readAndWrite(const conversion::SourceFormat& source) {
    session_.form<SpecForm>();
    OutputForm& out = session_.form<OutputForm>();
    source.reader(session_);
    for (int i = 0; i < lstOutput.listCount(); ++i)
        if (lstOutput.selected(i)) out.chkProgram[offered_[static_cast<std::size_t>(i)].box].setValue(1);
    fileCreation(session_);
}

void ConversionForm::finish() {
    if (auto* spec = session_.loaded<SpecForm>()) spec->unload();
    if (auto* out = session_.loaded<OutputForm>()) out->unload();
    hide();
    session_.form<StartForm>().show();
}

}  // namespace moltra
