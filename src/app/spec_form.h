#pragma once
// "Raw Data Specifications" (Form6): the user's description of the raw
// table, the raw-file browser, the worksheet and table choosers and the
// "Proceed" button that imports the data.
#include <optional>
#include <string>

#include "app/import_sources.h"
#include "app/raw_browser.h"
#include "core/raw_data_spec.h"
#include "ui/file_lists.h"
#include "ui/form.h"

namespace moltra {

class Session;

class SpecForm : public ui::Form, public OptionSource {
public:
    explicit SpecForm(Session& session);
    ~SpecForm() override;

    // OptionSource
    bool optionTicked(int option) const override;
    std::string optionText(int option) const override;
    int fileTypeIndex() const override { return cmbFileType.listIndex(); }
    int delimiterIndex() const override { return cmbDelimit.listIndex(); }
    int missingIndex() const override { return cmbMissingData.listIndex(); }

    // The value box of option i (nullptr for option 14, whose box is a list).
    ui::TextBox* box(int option);
    // The spin pair serving option i (-1 for option 14).
    static int spinPairOf(int option);
    // The option served by spin pair k.
    static int optionOfSpinPair(int pair);
    // Positions of the delimiter list's items "Space" and ",".
    static constexpr int kDelimiterSpace = 0;
    static constexpr int kDelimiterComma = 2;

    void formLoad() override;
    bool queryClose() override;
    void formUnload() override;

    // Options.
    ui::Label Label7{*this, "Label7", "Use"};
    ui::ControlArray<ui::CheckBox> chkOpt;
    ui::ControlArray<ui::Label> Label1;
    ui::TextBox txtLociNumImport{*this, "txtLociNumImport", "12"};
    ui::TextBox txtLociNameLine{*this, "txtLociNameLine", "1"};
    ui::TextBox txtLineStart{*this, "txtLineStart", "2"};
    ui::TextBox txtPopID{*this, "txtPopID", "1"};
    ui::TextBox txtIndIDCol{*this, "txtIndIDCol", "2"};
    ui::TextBox txtCohort{*this, "txtCohort", "3"};
    ui::TextBox txtDeath{*this, "txtDeath", "4"};
    ui::TextBox txtSex{*this, "txtSex", "5"};
    ui::TextBox txtKnownParent{*this, "txtKnownParent", "6"};
    ui::TextBox txtKnownParent2{*this, "txtKnownParent2", "7"};
    ui::TextBox txtSpatialData{*this, "txtSpatialData", "8"};
    ui::TextBox txtSpatialData2{*this, "txtSpatialData2", "9"};
    ui::TextBox txtFirstAllele{*this, "txtFirstAllele", "13"};
    ui::TextBox txtAddCol{*this, "txtAddCol", "0"};
    ui::ComboBox cmbMissingData{*this, "cmbMissingData"};
    ui::TextBox txtSampleCol{*this, "txtSampleCol", "10"};
    ui::TextBox txtMSCol{*this, "txtMSCol", "11"};
    ui::TextBox txtGroupCol{*this, "txtGroupCol", "12"};
    ui::ControlArray<ui::Button> cmdgenericDown;
    ui::ControlArray<ui::Button> cmdgenericUp;

    // File type and delimiter.
    ui::Label Label5{*this, "Label5", "File Type"};
    ui::ComboBox cmbFileType{*this, "cmbFileType"};
    ui::Label Label6{*this, "Label6", "Text File Delimiter"};
    ui::ComboBox cmbDelimit{*this, "cmbDelimit"};

    // Raw-file browser.
    ui::DriveList Drive1{*this, "Drive1"};
    ui::DirList Dir1{*this, "Dir1"};
    ui::FileList File1{*this, "File1"};
    ui::Button cmdUp{*this, "cmdUp", "^"};
    ui::Button cmdReturn{*this, "cmdReturn", "<"};

    // Worksheet chooser.
    ui::Frame frmExcel{*this, "frmExcel", ""};
    ui::Label Label3{*this, "Label3", "Excel Worksheets"};
    ui::ListBox lstExcelSheets{*this, "lstExcelSheets"};
    ui::Button cmdExcelSel{*this, "cmdExcelSel", "Select Worksheet"};
    ui::Button Command1{*this, "Command1", "X"};

    // Table chooser.
    ui::Frame frmAccess{*this, "frmAccess", ""};
    ui::Label Label11{*this, "Label11", "Access Data Source"};
    ui::ControlArray<ui::OptionButton> optAccess;
    ui::ListBox lstAccessFile{*this, "lstAccessFile"};
    ui::Button cmdAccessSelect{*this, "cmdAccessSelect", "Select File"};
    ui::Button Command2{*this, "Command2", "X"};

    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};
    ui::Button cmdImport{*this, "cmdImport", "Proceed"};

    // The delimiter in force and the chooser results; they outlive imports.
    std::string delimChar;
    std::string excelSheet;
    std::string accessSource;
    int accessIsQuery = 0;
    // The database the table chooser lists, open from the file click until
    // an entry is taken or the chooser is left.
    std::optional<DatabaseCatalogue> openDatabase;

    // Follows Drive1, Dir1, File1, "^" and "<".
    RawBrowser browser{host(), Drive1, Dir1, File1, cmdUp, cmdReturn};

private:
    void optionClicked(int option);
    void fileTypeClicked();
    void delimiterClicked();
    void missingSymbolClicked();
    void spin(int pair, bool up, ui::MouseButton button);
    void boxLeft(int option);
    void fileClicked();
    // Hides a showing worksheet or table chooser, dropping its highlight.
    void closeChoosers();
    void showStartForm();

    Session& session_;
};

}  // namespace moltra
