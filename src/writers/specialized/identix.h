#pragma once
// IDENTIX: the GENETIX format under its own file name.
namespace moltra {

class Session;


void Identix(Session& session);

}  // namespace moltra
