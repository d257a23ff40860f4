#pragma once
// PEDAPP: one TAB-separated line per chosen individual with its genotype,
// its age counted back from the latest cohort of the table and, with a sex
// column, its sex code; with an individual column an ID table of line
// numbers.
namespace moltra {

class Session;

void PedApp(Session& session);

}  // namespace moltra
