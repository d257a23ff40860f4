#include "writers/parentage/parent_progeny_records.h"

#include "dataset/alleles.h"
#include "session/session.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/parentage/progeny_common.h"

namespace moltra::parentage {

bool passesGuards(Session& session, const RawColumns& layout, ParentOffspring records, const RecordGuards& guards) {
    return common::columnsTicked(
        session, {{records != ParentOffspring::Parents || layout.hasSex, guards.noSexColumn},
                  {records != ParentOffspring::Both || (layout.hasCohorts && layout.hasSex), guards.noCohortOrSexColumn}});
}

RecordRows::RecordRows(Session& session, const RawColumns& layout, ParentOffspring records,
                       const std::vector<std::string>& populations, const dataset::SexCodes& sexes,
                       const parentage::CohortLists& cohorts)
    : session_(session), records_(records), rows_(session, layout, populations, sexes, cohorts) {}

RecordRows::~RecordRows() = default;

bool RecordRows::parent(std::int32_t row) const {
    switch (records_) {
        case ParentOffspring::Parents: return rows_.takesPart(row);
        case ParentOffspring::Both: return rows_.takesPart(row) && rows_.isParentCohort(row);
        case ParentOffspring::Offspring: break;
    }
    return false;
}

int RecordRows::progeny(std::int32_t row) const {
    switch (records_) {
        case ParentOffspring::Offspring: return rows_.takesPart(row) ? 1 : 0;
        case ParentOffspring::Both: return rows_.takesPart(row) ? rows_.offspringMatches(row) : 0;
        case ParentOffspring::Parents: break;
    }
    return 0;
}

void RecordRows::appendGenotype(std::string& out, std::int32_t row, std::string_view whenMissing) const {
    if (!ranks_) ranks_ = std::make_unique<common::MissingCodeRanks>(session_.table, dataset::runAlleles(session_), rows_.layout(), whenMissing);
    appendAlleleRow(out, rows_.table(), rows_.layout(), row, whenMissing, false, ranks_->any() ? ranks_.get() : nullptr);
}

void RecordRows::tellRanks(std::string_view program) const {
    if (ranks_)
        ranks_->tell(session_, program, common::locusNames(session_, rows_.layout(), common::Blanks::Keep));
}

}  // namespace moltra::parentage
