#pragma once
// "File Creation/Conversion" (Form9): the first form and the last one open.
#include "ui/form.h"

namespace moltra {

class Session;

class StartForm : public ui::Form {
public:
    explicit StartForm(Session& session);

    void formUnload() override;

    ui::Image Image1{*this, "Image1", "logo"};
    ui::Button Command1{*this, "Command1", "Create From Raw Data"};
    ui::Button Command2{*this, "Command2", "Convert Existing Format"};
    ui::MenuItem info{*this, "info", "&About"};
    ui::MenuItem information{*this, "information", "&Information"};
    ui::MenuItem version{*this, "version", "&Version History"};
    ui::MenuItem userGuide{*this, "userGuide", "&User Guide"};
    ui::MenuItem manuscript{*this, "manuscript", "&Manuscript"};

private:
    void openHelpDocument(const char* fileName);

    Session& session_;
};

}  // namespace moltra
