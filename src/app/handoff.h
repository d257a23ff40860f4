#pragma once

namespace moltra {

class Session;

// After the user accepted the data preview: leave the raw-data form for
// the Output Selections form, preset with the source's folder and name.
void handOffToOutputSelections(Session& session);

}  // namespace moltra
