#pragma once
// ARLEQUIN: a project file of microsatellite genotypes, one sample per
// population run, two lines per individual, and, if the user wants one, a
// group structure arranged in the group-structure chooser.
namespace moltra {

class Session;


void Arlequin(Session& session);

}  // namespace moltra
