#pragma once
namespace moltra {
class Session;

// PEDIG: the renumbered pedigree, with founder lines for the parents that
// are no individuals of the table, and the ID table that maps the new
// numbers back to the raw identifiers.
void Pedig(Session& session);

}  // namespace moltra
