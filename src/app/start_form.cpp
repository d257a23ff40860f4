#include "app/start_form.h"

#include <filesystem>
#include <string>

#include "app/conversion/conversion_form.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "platform/program_path.h"
#include "session/messages.h"
#include "session/session.h"

namespace moltra {

StartForm::StartForm(Session& session)
    : ui::Form(session.host(), "Form9", "File Creation/Conversion"), session_(session) {
    Command1.setTooltip("Click to create a file from raw data");
    Command2.setTooltip("Click to convert a preexisting input file");

    information.children = {&version, &userGuide, &manuscript};
    addMenu(info);
    addMenu(information);

    Command1.onClick = [this] {
        hide();
        session_.form<SpecForm>().show();
    };
    Command2.onClick = [this] {
        OutputForm& out = session_.form<OutputForm>();
        for (int i = 0; i < out.chkProgram.size(); ++i) out.chkProgram[i].setValue(0);
        hide();
        session_.form<ConversionForm>().show();
    };
    info.onClick = [this] { inform(host(), "Version", "MOLTRA v1.38\rLast Updated 02/22/2012"); };
    version.onClick = [this] { openHelpDocument("MOLTRA Version History.txt"); };
    userGuide.onClick = [this] { openHelpDocument("MOLTRA User Guide.pdf"); };
    manuscript.onClick = [this] { openHelpDocument("MOLTRA Manuscript.pdf"); };

    setLayout(ui::column({ui::widget(Image1), ui::widget(Command1), ui::widget(Command2)}));
}

void StartForm::openHelpDocument(const char* fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = fs::current_path(ec) / fileName;
    // A hidden file does not count, as on the platform the documents come from.
    bool present = !ec && fs::is_regular_file(path, ec) && fileName[0] != '.';
    // A program started from the desktop's menu has no say in its current
    // directory: the documents beside it (the build puts them there) and
    // those installed with it count too.
    if (!present && fileName[0] != '.') {
        fs::path program = platform::runningProgram();
        if (!program.empty()) {
            for (const fs::path& folder : {program.parent_path(), program.parent_path() / MOLTRA_DOCUMENT_DIR}) {
                path = folder / fileName;
                present = fs::is_regular_file(path, ec);
                if (present) break;
            }
        }
    }
    if (!present) {
        inform(host(), "File Not Found", std::string("The file '") + fileName + "' could not be located.");
        return;
    }
    // Without a program for it the user can still open the file by hand.
    // The answer may come after this handler: the box then needs no form.
    host().openDocument(path.string(), [&screen = host(), text = "No program on this computer opens '" +
                                                                  std::string(fileName) + "'. The file is here:\r" +
                                                                  path.lexically_normal().string()] {
        inform(screen, "Document Not Opened", text);
    });
}

void StartForm::formUnload() {
    for (const char* name : {"Form6", "Form10", "Form11", "Form12", "Form13", "Form14", "Form15", "Form16", "Form17"})
        session_.unloadByName(name);
}

}  // namespace moltra
