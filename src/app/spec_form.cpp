#include "app/spec_form.h"

#include <array>

#include "app/session.h"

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

    cmdCancel.setTooltip("Cancel file creation");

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
    for (int i : {kLociNum, kFirstDataRow, kFirstAllele}) {
        chkOpt[i].setValue(1);
        chkOpt[i].setEnabled(false);
    }
}

bool SpecForm::queryClose() { return true; }

void SpecForm::formUnload() {}

}  // namespace moltra
