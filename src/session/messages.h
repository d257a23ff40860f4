#pragma once
// The message boxes that only tell the user something: one "OK" button and
// the information icon, under the caption given. A box that asks, or that
// stands out (a critical error, an exclamation), is shown with the host's
// msgBox where it is needed.
#include <string_view>

#include "core/output_file.h"
#include "session/session.h"
#include "ui/host.h"

namespace moltra {

inline void inform(ui::Host& host, std::string_view title, std::string_view text) {
    host.msgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Information, title);
}

inline void inform(Session& session, std::string_view title, std::string_view text) {
    inform(session.host(), title, text);
}

// A refusal: a writer tells the user in an information box (captioned
// "Data Error" unless it says otherwise) why it writes nothing, and returns;
// the run goes on with the next writer. Whatever the writer opened before is
// dropped, and its files stay as they were.
inline void refuse(Session& session, std::string_view text, std::string_view title = "Data Error") {
    OutputTurn::abandonCurrent();
    inform(session, title, text);
}

}  // namespace moltra
