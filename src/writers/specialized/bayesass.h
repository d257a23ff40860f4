#pragma once
// BAYESASS: one line per locus and individual, grouped by locus.
namespace moltra {

class Session;

void Bayesass(Session& session);

}  // namespace moltra
