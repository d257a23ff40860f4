#pragma once
// GIMLET: a genotype file in GENEPOP layout and, when the file is for
// kinship determination, a demographics file (role, sex, birth, death) and
// with a known-parent column a kinship-limit file.
namespace moltra {

class Session;

void Gimlet(Session& session);

}  // namespace moltra
