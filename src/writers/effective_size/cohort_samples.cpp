#include "writers/effective_size/cohort_samples.h"

#include "core/numbers.h"
#include "dataset/alleles.h"
#include "dataset/cohort_sorts.h"
#include "dataset/cohorts.h"
#include "session/session.h"
#include "writers/common/guards.h"

namespace moltra::effective_size {

bool prepareCohortSamples(Session& session, std::string_view program) {
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    if (!common::columnsTicked(
            session,
            {{layout.hasCohorts && isNumeric(session.table.text(layout.firstRow, layout.cohortColumn)),
              "To create a " + std::string(program) +
                  " input file, you must use the column containing cohort/birth information that is "
                  "in numeric format for temporal sample differentiation.\r\rAdditionally, cohort "
                  "values must be assigned from lowest for the oldest cohort to highest for the most "
                  "recent cohort."}},
            "No Cohort Information"))
        return false;
    dataset::getCohorts(session);
    dataset::cohortSort2(session);
    return common::twoOrMore(session, session.data.cohorts.cohortNum, common::oneCohortSample("a " + std::string(program)),
                             "Only 1 Cohort Sample");
}

}  // namespace moltra::effective_size
