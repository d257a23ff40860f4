#include "writers/specialized/bottleneck.h"

#include "core/allele_codes.h"
#include "writers/common/genepop_layout.h"

namespace moltra {

void Bottleneck(Session& session) {
    using namespace genepop;
    writeGenepopCopy(session, {"BOTTLENECK", "-BOTTLENECK.dat", LocusNames::Joined, Blanks::Keep, KeyRow::Last,
                               kGenepopGenotype});
}

}  // namespace moltra
