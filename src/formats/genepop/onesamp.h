#pragma once
// The ONESAMP input file: the repeat size of every locus, then the populations and cohorts the user
// picks, one block per population in the order picked.
namespace moltra {

class Session;

void ONeSAMP(Session& session);

}  // namespace moltra
