#pragma once
// M-SURGE: an encounter file of stratum numbers per occasion, the companion
// name files "filename1" and "filename2", and a covariate file.
namespace moltra {

class Session;

void Surge(Session& session);

}  // namespace moltra
