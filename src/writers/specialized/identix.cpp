#include "writers/specialized/identix.h"

#include "writers/multi_purpose/genetix.h"

namespace moltra {

void Identix(Session& session) { genetixFile(session, "-IDENTIX.gtx", "IDENTIX"); }

}  // namespace moltra
