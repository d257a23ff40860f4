#include "writers/specialized/geneclass2.h"

#include "core/allele_codes.h"
#include "writers/common/genepop_layout.h"

namespace moltra {

void Geneclass(Session& session) {
    using namespace genepop;
    writeGenepopCopy(session, {"GENECLASS", "-GENECLASS.txt", LocusNames::LinePerLocus, Blanks::Keep, KeyRow::Last,
                               kGenepopGenotype});
}

}  // namespace moltra
