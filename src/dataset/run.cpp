#include "dataset/run.h"

#include "session/session.h"

namespace moltra::dataset {

void beginRun(Session& session) {
    session.data.alleles.acceptedRepeatSize.clear();
    session.data.alleles.builtFrom.reset();
}

}  // namespace moltra::dataset
