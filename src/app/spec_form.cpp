#include "app/spec_form.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "app/import.h"
#include "app/import_sources.h"
#include "app/start_form.h"
#include "core/numbers.h"
#include "core/run_failure.h"
#include "session/messages.h"
#include "session/session.h"

namespace moltra {

namespace {
constexpr std::array<const char*, kOptionCount> kBoxTips = {
    "The number of loci in the raw data file",
    "Raw data row containing column headings",
    "Raw data row containing information on the first indidivual",
    "Raw data column containing a population identifier",
    "Raw data column containing a unique individual identifier",
    "Raw data column containing the cohort or birth year",
    "Raw data containing the death or emigration year",
    "Raw data column containing sex",
    "Raw data column containing a  known parent",
    "Raw data column containing a  second known parent",
    "Raw data column containing spatial location data ",
    "Raw data column containing a second spatial location data ",
    "Raw data column containing the first allele of the first loci for the contiguous genetic data",
    "Tells the program how many columns appear after the genetic data",
    "Selects the character used to represent missing allele values in the raw data",
    "",
    "",
    "",
};

// File patterns of the browser, by file type.
constexpr std::array<const char*, 5> kPatterns = {"*.txt;*.dat", "*.csv", "*.prn", "*.xls;*.xlsx", "*.mdb;*.accdb"};
}  // namespace

SpecForm::SpecForm(Session& session) : ui::Form(session.host(), "Form6", "Raw Data Specifications"), session_(session) {
    for (int i = 0; i < kOptionCount; ++i) {
        auto& chk = chkOpt.add(*this, "chkOpt", "", i);
        chk.setTooltip("Check this box if you want MOLTRA to use the specified data");
        Label1.add(*this, "Label1", std::string(RawDataSpec::caption(i)), i);
    }
    for (int k = 0; k < 17; ++k) {
        cmdgenericDown.add(*this, "cmdgenericDown", "<", k)
            .setTooltip("If left clicked it decreases the adjacent value by 1, if right clicked it decreases the "
                        "adjacent value by 10");
        cmdgenericUp.add(*this, "cmdgenericUp", ">", k);
    }
    for (int i = 0; i < kOptionCount; ++i) {
        if (ui::TextBox* b = box(i)) b->setTooltip(kBoxTips[static_cast<std::size_t>(i)]);
    }
    cmbMissingData.setTooltip(kBoxTips[kMissing]);
    for (const char* item : {"0", "?", "Empty", "Other"}) cmbMissingData.addItem(item);
    cmbFileType.setTooltip("Select type of file housing raw data");
    for (const char* item : {"Text Files (*.txt, *.dat)", "CSV Files (*.csv)", "PRN Files (*.prn)",
                             "Excel Files (*.xls, *.xlsx)", "Access Files (*.mdb, *.accdb)"})
        cmbFileType.addItem(item);
    cmbDelimit.setTooltip("Selects the character used to delimit the raw data text file");
    for (const char* item : {"Space", "Tab", ",", ";", "Other"}) cmbDelimit.addItem(item);

    Drive1.setTooltip("Selected Drive for raw data file");
    Dir1.setTooltip("Selected folder for raw data file");
    File1.setTooltip("Selected raw data file");
    cmdUp.setTooltip("Move up to the parent folder");
    cmdReturn.setTooltip("Return to original folder");

    lstExcelSheets.setTooltip("Excel worksheet containing raw data");
    cmdExcelSel.setTooltip("Selects the highlighted worksheet");
    Command1.setTooltip("Cancel worksheet selection");
    optAccess.add(*this, "optAccess", "Table", "access", 0).setTooltip("Displays Access tables from selected database");
    optAccess.add(*this, "optAccess", "Query", "access", 1).setTooltip("Displays Access queries from selected database");
    lstAccessFile.setTooltip("Table/query containing raw data");
    cmdAccessSelect.setTooltip("Selects highlighted table/query");
    Command2.setTooltip("Cancel table/query selection");
    frmExcel.setVisible(false);
    frmAccess.setVisible(false);
    optAccess[0].setValue(true);

    cmdCancel.setTooltip("Cancel file creation");

    for (int i = 0; i < kOptionCount; ++i) chkOpt[i].onClick = [this, i] { optionClicked(i); };
    for (int k = 0; k < cmdgenericDown.size(); ++k) {
        cmdgenericDown[k].onMouseUp = [this, k](ui::MouseButton b) { spin(k, false, b); };
        cmdgenericUp[k].onMouseUp = [this, k](ui::MouseButton b) { spin(k, true, b); };
    }
    for (int i = 0; i < kOptionCount; ++i) {
        ui::TextBox* b = box(i);
        if (!b) continue;
        b->onGotFocus = [b] { b->selectAll(); };
        b->onLostFocus = [this, i] { boxLeft(i); };
    }
    cmbFileType.onClick = [this] { fileTypeClicked(); };
    cmbDelimit.onClick = [this] { delimiterClicked(); };
    cmbMissingData.onClick = [this] { missingSymbolClicked(); };
    File1.onClick = [this] { fileClicked(); };
    cmdExcelSel.onClick = [this] { takeWorksheet(*this); };
    lstExcelSheets.onDblClick = [this] { takeWorksheet(*this); };
    Command1.onClick = [this] { dropWorksheetChoice(*this); };
    optAccess[0].onClick = [this] { listTableChooser(*this, 0); };
    optAccess[1].onClick = [this] { listTableChooser(*this, 1); };
    cmdAccessSelect.onClick = [this] { takeTableOrQuery(*this); };
    lstAccessFile.onDblClick = [this] { takeTableOrQuery(*this); };
    Command2.onClick = [this] { dropTableChoice(*this); };
    cmdCancel.onClick = [this] {
        closeChoosers();
        hide();
        showStartForm();
    };
    setCancelButton(&cmdCancel);
    cmdImport.onClick = [this] { importRawData(session_); };

    std::vector<ui::Layout> options;
    options.push_back(ui::widget(Label7));
    options.push_back(ui::stretch());
    options.push_back(ui::stretch());
    options.push_back(ui::stretch());
    options.push_back(ui::stretch());
    for (int i = 0; i < kOptionCount; ++i) {
        options.push_back(ui::widget(chkOpt[i]));
        options.push_back(ui::widget(Label1[i]));
        int k = spinPairOf(i);
        options.push_back(k >= 0 ? ui::widget(cmdgenericDown[k]) : ui::stretch());
        options.push_back(i == kMissing ? ui::widget(cmbMissingData) : ui::widget(*box(i)));
        options.push_back(k >= 0 ? ui::widget(cmdgenericUp[k]) : ui::stretch());
    }
    setLayout(ui::row({
        ui::column({
            ui::grid(2, {ui::widget(Label5), ui::widget(cmbFileType), ui::widget(Label6), ui::widget(cmbDelimit)}),
            ui::grid(5, std::move(options)),
        }),
        ui::column({
            ui::widget(Drive1),
            ui::row({ui::widget(cmdUp), ui::widget(cmdReturn), ui::stretch()}),
            ui::widget(Dir1),
            ui::widget(File1),
            ui::group(frmExcel, {ui::widget(Label3), ui::widget(lstExcelSheets),
                                 ui::row({ui::widget(cmdExcelSel), ui::widget(Command1)})}),
            ui::group(frmAccess, {ui::widget(Label11), ui::row({ui::widget(optAccess[0]), ui::widget(optAccess[1])}),
                                  ui::widget(lstAccessFile),
                                  ui::row({ui::widget(cmdAccessSelect), ui::widget(Command2)})}),
            ui::row({ui::widget(cmdCancel), ui::widget(cmdImport)}),
        }),
    }));
}

SpecForm::~SpecForm() = default;

ui::TextBox* SpecForm::box(int option) {
    switch (option) {
        case kLociNum: return &txtLociNumImport;
        case kHeadingRow: return &txtLociNameLine;
        case kFirstDataRow: return &txtLineStart;
        case kPopCol: return &txtPopID;
        case kIndCol: return &txtIndIDCol;
        case kCohortCol: return &txtCohort;
        case kDeathCol: return &txtDeath;
        case kSexCol: return &txtSex;
        case kParent1Col: return &txtKnownParent;
        case kParent2Col: return &txtKnownParent2;
        case kSpatial1Col: return &txtSpatialData;
        case kSpatial2Col: return &txtSpatialData2;
        case kFirstAllele: return &txtFirstAllele;
        case kAddCols: return &txtAddCol;
        case kSampleCol: return &txtSampleCol;
        case kStrataCol: return &txtMSCol;
        case kGroupCol: return &txtGroupCol;
        default: return nullptr;
    }
}

int SpecForm::spinPairOf(int option) {
    if (option < kMissing) return option;
    if (option == kMissing) return -1;
    return option - 1;
}

int SpecForm::optionOfSpinPair(int pair) { return pair < kMissing ? pair : pair + 1; }

bool SpecForm::optionTicked(int option) const {
    return option >= 0 && option < kOptionCount && chkOpt[option].value() == 1;
}

std::string SpecForm::optionText(int option) const {
    if (option == kMissing) return cmbMissingData.text();
    auto* self = const_cast<SpecForm*>(this);
    ui::TextBox* b = self->box(option);
    return b ? b->text() : std::string();
}

void SpecForm::formLoad() {
    cmbFileType.setListIndex(0);
    cmbDelimit.setListIndex(1);
    cmbMissingData.setListIndex(0);
    for (int i = 0; i < kOptionCount; ++i) {
        if (i == kLociNum || i == kFirstDataRow || i == kFirstAllele) {
            chkOpt[i].setValue(1);
            chkOpt[i].setEnabled(false);
        } else {
            // Ticking and unticking runs the gating once for every option.
            chkOpt[i].setValue(1);
            chkOpt[i].setValue(0);
        }
    }
    browser.start();
    browser.returnToRecorded();
}

void SpecForm::optionClicked(int option) {
    const bool on = chkOpt[option].checked();
    if (int k = spinPairOf(option); k >= 0) {
        cmdgenericDown[k].setEnabled(on);
        cmdgenericUp[k].setEnabled(on);
    }
    if (option == kMissing)
        cmbMissingData.setEnabled(on);
    else
        box(option)->setEnabled(on);
    Label1[option].setEnabled(on);
    // A second known parent or spatial column only goes with a first one.
    if (option == kParent1Col || option == kSpatial1Col) {
        ui::CheckBox& second = chkOpt[option + 1];
        if (!on) second.setValue(0);
        second.setEnabled(on);
    }
}

void SpecForm::fileTypeClicked() {
    const int type = cmbFileType.listIndex();
    if (type < 0) return;
    const auto kind = static_cast<FileType>(type);
    const bool delimited = kind == FileType::Text || kind == FileType::Csv || kind == FileType::Prn;
    if (kind == FileType::Csv) cmbDelimit.setListIndex(kDelimiterComma);
    if (kind == FileType::Prn) cmbDelimit.setListIndex(kDelimiterSpace);
    cmbDelimit.setEnabled(delimited);
    if (delimited) cmbDelimit.setLocked(kind != FileType::Text);
    Label6.setEnabled(delimited);

    auto setSpinPair = [this](int option, bool on) {
        cmdgenericDown[spinPairOf(option)].setEnabled(on);
        cmdgenericUp[spinPairOf(option)].setEnabled(on);
    };
    if (kind == FileType::Access) {
        // A database table has its field names in row 1 and its records from row 2.
        chkOpt[kHeadingRow].setValue(1);
        chkOpt[kHeadingRow].setEnabled(false);
        txtLociNameLine.setText("1");
        txtLociNameLine.setLocked(true);
        setSpinPair(kHeadingRow, false);
        chkOpt[kFirstDataRow].setValue(1);
        chkOpt[kFirstDataRow].setEnabled(false);
        txtLineStart.setText("2");
        txtLineStart.setLocked(true);
        setSpinPair(kFirstDataRow, false);
    } else {
        if (!chkOpt[kHeadingRow].enabled()) {
            chkOpt[kHeadingRow].setEnabled(true);
            chkOpt[kHeadingRow].setValue(0);
            txtLociNameLine.setLocked(false);
        }
        chkOpt[kFirstDataRow].setValue(1);
        chkOpt[kFirstDataRow].setEnabled(false);
        txtLineStart.setLocked(false);
        txtLineStart.setEnabled(true);
        Label1[kFirstDataRow].setEnabled(true);
        setSpinPair(kFirstDataRow, true);
    }
    File1.setPattern(kPatterns[static_cast<std::size_t>(type)]);
}

void SpecForm::delimiterClicked() {
    if (cmbDelimit.text() != "Other") return;
    auto answer = host().inputBox("Specify Delimiting Character", "Other Delimeter", delimChar);
    if (answer && !answer->empty()) delimChar = *answer;
}

void SpecForm::missingSymbolClicked() {
    if (cmbMissingData.text() != "Other") return;
    auto answer =
        host().inputBox("Specify Missing Data Symbol", "Other Missing Data Symbol", session_.table.missingCode());
    if (answer && !answer->empty()) session_.table.setMissingCode(*answer);
}

void SpecForm::spin(int pair, bool up, ui::MouseButton button) {
    if (button != ui::MouseButton::Left && button != ui::MouseButton::Right) return;
    const int option = optionOfSpinPair(pair);
    ui::TextBox& b = *box(option);
    std::int64_t v = 0;
    try {
        v = wholeNumber(b.text());
    } catch (const RunFailure&) {
        return;  // nothing to step from; leaving the box asks for a number
    }
    const bool left = button == ui::MouseButton::Left;
    // The columns after the alleles may be none; every other box counts from 1.
    const std::int64_t floor = option == kAddCols ? 0 : 1;
    std::int64_t r;
    if (up)
        r = v + (left ? 1 : 10);
    else if (left)
        r = v > floor ? v - 1 : v;
    else
        r = v > 9 + floor ? v - 10 : 1;
    if (r == v) return;
    r = std::min<std::int64_t>(r, std::numeric_limits<std::int32_t>::max());
    b.setText(std::to_string(r));
}

void SpecForm::boxLeft(int option) {
    ui::TextBox& b = *box(option);
    std::optional<std::int32_t> whole;
    if (auto v = parseNumber(b.text())) {
        try {
            whole = wholeNumber(*v);
        } catch (const RunFailure&) {
            // beyond what a box may hold: refused like any other bad entry
        }
    }
    if (!whole || *whole < 1) {
        inform(host(), "Input Error", "Please enter an integer greater than or equal to 1.");
        b.setFocus();
        return;
    }
    b.setText(std::to_string(*whole));
    if (option == kLociNum && *whole > 96)
        inform(host(), "Loci Repeat Motif",
               "Because you have greater than 96 loci the repeat motif for each locus will not be able to be "
               "individually assigned using a windows interface. The software will automatically assign a "
               "repeat unit for each loci based on the minimum distance between alleles.");
}

void SpecForm::fileClicked() {
    if (File1.listIndex() < 0) return;
    const auto kind = static_cast<FileType>(cmbFileType.listIndex());
    if (kind == FileType::Excel && !openWorksheetChooser(*this, browser.chosenPath())) return;
    if (kind == FileType::Access && !openTableChooser(*this, browser.chosenPath())) return;
    File1.setTooltip(File1.fileName());
}

void SpecForm::closeChoosers() {
    if (frmAccess.visible()) dropTableChoice(*this);
    if (frmExcel.visible()) dropWorksheetChoice(*this);
}

void SpecForm::showStartForm() { session_.form<StartForm>().show(); }

bool SpecForm::queryClose() { return true; }

void SpecForm::formUnload() {
    const bool wasVisible = visible();
    closeChoosers();
    if (wasVisible) showStartForm();
}

}  // namespace moltra
