#pragma once
// The ONESAMP input file, a GENEPOP file as ONeSAMP 2.0 reads it: a title
// line with the repeat sizes in the form of its "-m" option, the locus names,
// then the populations and cohorts the user picks, one block per population
// in the order picked.
namespace moltra {

class Session;

void ONeSAMP(Session& session);

}  // namespace moltra
