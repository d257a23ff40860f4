#pragma once
// "Proceed" on the raw-data form: check the settings, read the
// source into the raw table, record its folder, preview the first individual
// and, when the user accepts, move on to the Output Selections form.
namespace moltra {

class Session;

// Every stop ends in a message box and leaves the raw-data form open.
void importRawData(Session& session);

}  // namespace moltra
