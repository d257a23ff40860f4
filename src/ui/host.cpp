#include "ui/host.h"

namespace moltra::ui {

std::string_view toString(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::OK: return "OK";
        case MsgAnswer::Cancel: return "Cancel";
        case MsgAnswer::Yes: return "Yes";
        case MsgAnswer::No: return "No";
        case MsgAnswer::Retry: return "Retry";
    }
    return "?";
}

std::string_view toString(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None: return "none";
        case MsgIcon::Critical: return "critical";
        case MsgIcon::Question: return "question";
        case MsgIcon::Exclamation: return "exclamation";
        case MsgIcon::Information: return "information";
    }
    return "?";
}

std::string_view toString(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK: return "OK";
        case MsgButtons::OKCancel: return "OKCancel";
        case MsgButtons::YesNo: return "YesNo";
        case MsgButtons::YesNoCancel: return "YesNoCancel";
        case MsgButtons::RetryCancel: return "RetryCancel";
        case MsgButtons::YesNoDefaultNo: return "YesNoDefaultNo";
    }
    return "?";
}

TrashResult Host::moveToTrash(const std::string&) { return {false, "there is no trash on this desktop"}; }

}  // namespace moltra::ui
