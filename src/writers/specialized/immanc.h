#pragma once
// IMMANC: the BAYESASS layout, for two populations or more.
namespace moltra {

class Session;

void Immanc(Session& session);

}  // namespace moltra
