#pragma once
// BAPS4: two lines of repeat counts per individual ending in its clustering
// unit (individual or population, the user's choice when there are several
// populations), with population name and index lists and coordinates.
namespace moltra {

class Session;

void Baps(Session& session);

}  // namespace moltra
