#include "writers/parentage/parent_progeny_records.h"

#include "session/session.h"
#include "writers/parentage/progeny_common.h"

namespace moltra::progeny {

Records recordsAsked(Session& session) {
    switch (session.run.parOffMode) {
        case 1: return Records::Parents;
        case 2: return Records::Progeny;
        default: return Records::Both;
    }
}

bool passesGuards(Session& session, Records records, const RecordGuards& guards) {
    RawDataSpec spec = session.spec();
    const std::string* refusal = nullptr;
    if (records == Records::Parents && !spec.ticked(kSexCol))
        refusal = &guards.noSexColumn;
    else if (records == Records::Both && (!spec.ticked(kCohortCol) || !spec.ticked(kSexCol)))
        refusal = &guards.noCohortOrSexColumn;
    if (!refusal) return true;
    session.host().msgBox(*refusal, ui::MsgButtons::OK, ui::MsgIcon::Information, "Input Error");
    return false;
}

RecordRows::RecordRows(Session& session, Records records, const parentage::CohortLists& cohorts)
    : records_(records), rows_(session, cohorts) {}

bool RecordRows::parent(std::int32_t row) const {
    switch (records_) {
        case Records::Parents: return rows_.takesPart(row);
        case Records::Both: return rows_.takesPart(row) && rows_.isParentCohort(row);
        case Records::Progeny: break;
    }
    return false;
}

int RecordRows::progeny(std::int32_t row) const {
    switch (records_) {
        case Records::Progeny: return rows_.takesPart(row) ? 1 : 0;
        case Records::Both: return rows_.takesPart(row) ? rows_.offspringMatches(row) : 0;
        case Records::Parents: break;
    }
    return 0;
}

void RecordRows::appendGenotype(std::string& out, std::int32_t row, std::string_view whenMissing) const {
    appendAlleleRow(out, rows_.table(), rows_.layout(), row, whenMissing);
}

}  // namespace moltra::progeny
