#include "writers/specialized/microchecker.h"

#include "writers/common/genepop_layout.h"

namespace moltra {

// Alleles keep their own widths: MICROCHECKER reads them unpadded.
void Microchecker(Session& session) {
    using namespace genepop;
    writeGenepopCopy(session, {"MICROCHECKER", "-MICROCHECKER.txt", LocusNames::Joined, Blanks::Underscore,
                               KeyRow::First, kAllelePair});
}

}  // namespace moltra
