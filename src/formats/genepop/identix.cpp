#include "formats/genepop/identix.h"

#include "formats/genepop/genetix.h"

namespace moltra {

void Identix(Session& session) { genetixFile(session, "-IDENTIX.gtx", "IDENTIX"); }

}  // namespace moltra
