#pragma once
// "Proceed" on the specification form: check the specification, read the
// source into the raw table, record its folder, preview the first individual
// and, when the user accepts, move on to the Output Selections form.
namespace moltra {

class Session;

// Every stop ends in a message box and leaves the specification form open.
void importRawData(Session& session);

}  // namespace moltra
