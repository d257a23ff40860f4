#pragma once
// BATWING: a control file of keyword lines with a fresh seed, a data file of
// two allele lines per individual (repeat counts plus one, -1 missing) and a
// location file of each data line's population number.
namespace moltra {

class Session;

void Batwing(Session& session);

}  // namespace moltra
