#pragma once
// "Conversion Selection" (Form15): the road from an existing input file of
// another program to the input files of the programs the user picks. The
// file is read into the raw table by the reader of its format; the chosen
// programs are then ticked on the Output Selections form and written by the
// same run as raw data.
#include <string>
#include <vector>

#include "app/raw_browser.h"
#include "ui/file_lists.h"
#include "ui/form.h"

namespace moltra {

struct ProgramTable;

class Session;

namespace conversion {

// A format reader: fills the raw table from the conversion form's chosen
// file and ends with the finishing step (converted_layout.h). A file it
// cannot convert is an exception (ConversionRefusal, WrongDataType or
// another RunFailure); the conversion form shows what it says.
using Reader = void (*)(Session&);

struct SourceFormat {
    const char* name;     // as the list shows it
    const char* pattern;  // of the file list
    Reader reader;        // nullptr while the program cannot read the format
};

struct TargetProgram {
    const char* name;  // as the list shows it
    int box;           // its program box on the Output Selections form
};

// The sources in list order (sorted by name).
const std::vector<SourceFormat>& sourceFormats();
// The programs of the table that files are converted into, in list order
// (sorted by name).
std::vector<TargetProgram> targetPrograms(const ProgramTable& programs);

// conpath.txt: the drive and folder of the last converted file.
inline constexpr const char* kConversionPathFile = "conpath.txt";

}  // namespace conversion

class ConversionForm : public ui::Form {
public:
    explicit ConversionForm(Session& session);

    void formLoad() override;
    void formUnload() override;

    // The chosen source as the readers name it: the entry in capitals.
    std::string sourceName() const;

    ui::Label Label1{*this, "Label1", "Convert from:"};
    ui::ComboBox cmbConvert{*this, "cmbConvert"};
    ui::Label Label2{*this, "Label2", "Convert to:"};
    ui::ListBox lstOutput{*this, "lstOutput"};
    ui::Label Label3{*this, "Label3", "(Can multi- select by using the shift and control keys)"};
    ui::DriveList Drive1{*this, "Drive1"};
    ui::DirList Dir1{*this, "Dir1"};
    ui::FileList File1{*this, "File1"};
    ui::Button cmdUp{*this, "cmdUp", "^"};
    ui::Button cmdReturn{*this, "cmdReturn", "<"};
    ui::Label Label4{*this, "Label4", "Output Folder:"};
    ui::TextBox txtFolder{*this, "txtFolder"};
    ui::Button cmdChangeFolder{*this, "cmdChangeFolder", "Change"};
    ui::Label Label5{*this, "Label5", "Output Filename:"};
    ui::TextBox txtFilename{*this, "txtFilename"};
    ui::Button cmdConvert{*this, "cmdConvert", "CONVERT"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Follows Drive1, Dir1, File1, "^" and "<"; "<" and each conversion use conpath.txt.
    RawBrowser browser{host(), Drive1, Dir1, File1, cmdUp, cmdReturn, conversion::kConversionPathFile};

    // The targets the list offers, in its order (programs this version can write).
    const std::vector<conversion::TargetProgram>& offeredTargets() const { return offered_; }

private:
    void sourceChosen();
    void fileChosen();
    void convert();
    // Runs the reader, then the writers of the chosen targets.
    void readAndWrite(const conversion::SourceFormat& source);
    // Back to the start form, the raw-data and Output Selections forms discarded.
    void finish();

    std::vector<conversion::TargetProgram> offered_;
    Session& session_;
};

}  // namespace moltra
