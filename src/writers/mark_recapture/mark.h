#pragma once
// MARK: one encounter-history line per captured individual (a character per
// sampling occasion, a field per group, its covariates) after a comment
// block naming the columns used.
namespace moltra {

class Session;

void Mark(Session& session);

}  // namespace moltra
