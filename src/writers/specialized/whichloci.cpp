#include "writers/specialized/whichloci.h"

#include "core/allele_codes.h"
#include "writers/common/genepop_layout.h"

namespace moltra {

void whichLoci(Session& session) {
    using namespace genepop;
    // WHICHLOCI reads GENEPOP files, so the key names its blocks' GENEPOP IDs.
    writeGenepopCopy(session, {"WHICHLOCI", "-WHICHLOCI.txt", LocusNames::Joined, Blanks::Underscore, KeyRow::Last,
                               kGenepopGenotype, "GENEPOP"});
}

}  // namespace moltra
