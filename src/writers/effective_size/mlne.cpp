// MLNE: allele counts of the focal populations in each picked temporal
// sample, and pooled over every cohort of the source populations when the
// user names any. Leaves the rows grouped by population in cohort order.
#include "writers/writers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/numbers.h"
#include "core/output_file.h"
#include "core/text_hash.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "dataset/cohort_build.h"
#include "dataset/cohort_match.h"
#include "dataset/cohort_sorts.h"
#include "dataset/cohorts.h"
#include "dataset/populations.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/allele_tally.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {


// The populations of one role; without a population column every row is
// in the focal role.
class Role {
public:
    Role(const RawTable& table, const RawColumns& layout, const std::vector<std::string>& ids)
        : table_(table), layout_(layout), ids_(ids.begin(), ids.end()) {}
    bool empty() const { return ids_.empty(); }
    bool holds(std::int32_t row) const {
        if (!layout_.hasPopulations) return true;
        if (table_.isNull(row, layout_.popColumn)) return false;
        return ids_.contains(table_.text(row, layout_.popColumn));
    }

private:
    const RawTable& table_;
    const RawColumns& layout_;
    TextSet ids_;
};

// The cohorts of the focal rows, blanks rewritten "NULL": the values that
// are not numbers in order of first appearance, then the numbers
// (CohortEntry::number), ascending.
std::vector<CohortEntry> focalCohorts(RawTable& table, const RawColumns& layout, std::int32_t cohortCol,
                                      const Role& focal) {
    std::vector<CohortEntry> texts, numbers;
    std::unordered_set<std::string> seen;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!focal.holds(r)) continue;
        if (dataset::detail::isBlankCohort(table, r, cohortCol)) table.setText(r, cohortCol, "NULL");
        CohortEntry entry = dataset::detail::storedEntry(table, r, cohortCol);
        if (!seen.insert(entry.text).second) continue;
        if (dataset::detail::isNumericEntry(entry))
            numbers.push_back(
                CohortEntry::number(entry.isNumber() ? entry.value : parseNumber(entry.text).value_or(0.0)));
        else
            texts.push_back(std::move(entry));
    }
    std::stable_sort(numbers.begin(), numbers.end(),
                     [](const CohortEntry& a, const CohortEntry& b) { return a.value < b.value; });
    texts.insert(texts.end(), numbers.begin(), numbers.end());
    return texts;
}

}  // namespace

void MLNE(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    if (!common::columnsTicked(session, {{layout.hasCohorts, common::noTemporalColumn("a MLNE")}},
                               "No Cohort/Birth Information"))
        return;
    RawTable& table = session.table;
    dataset::popCount(session);
    dataset::cohortSort(session);
    const std::int32_t cohortCol = layout.cohortColumn;
    const auto& runs = session.data.runs;
    auto& cohorts = session.data.cohorts;

    std::vector<std::string> focalIds, sourceIds;
    std::vector<std::string> offered;
    if (runs.popNum < 2) {
        if (runs.popNum == 1) focalIds.push_back(runs.popIDs[1]);
        dataset::getCohorts(session);
        offered = dataset::cohortTexts(cohorts, cohorts.cohortNum);
    } else {
        const dataset::Selection roles = dataset::chooseTwoRoles(
            session, {"Population Identification for MLNE", "Populations", "Source", "Focal", "Select Populations"},
            common::runIdentifiers(runs), [&](const dataset::Selection& pick) {
                if (!pick.second.empty()) return true;
                inform(session, "No Focal Population", "There must be a focal population.");
                return false;
            });
        sourceIds = roles.chosen;
        focalIds = roles.second;
        if (sourceIds.empty()) dataset::cohortSort2(session);
        const Role focal(table, layout, focalIds);
        auto list = focalCohorts(table, layout, cohortCol, focal);
        cohorts.cohortList.assign(1, CohortEntry());
        cohorts.cohortList.insert(cohorts.cohortList.end(), list.begin(), list.end());
        cohorts.cohortNum = static_cast<std::int32_t>(list.size());
        offered = dataset::cohortTexts(cohorts, cohorts.cohortNum);
    }
    if (!common::twoOrMore(session, static_cast<std::int64_t>(offered.size()), common::oneCohortSample("an MLNE"),
                           "Only 1 Cohort Sample"))
        return;

    const std::vector<std::string> samples =
        dataset::chooseCohorts(session, "Cohort Selection for MLNE", offered).chosen;
    cohorts.cohortList.assign(1, CohortEntry());
    for (const std::string& s : samples) cohorts.cohortList.push_back(CohortEntry{.text = s});
    cohorts.cohortNum = static_cast<std::int32_t>(samples.size());

    // One pass over the rows: each focal row adds to the tally of the
    // sample its cohort belongs to, each source row to the source tally.
    const Role focal(table, layout, focalIds);
    const Role source(table, layout, sourceIds);
    const bool hasSource = layout.hasPopulations && !source.empty();
    const AlleleTable& alleles = dataset::runAlleles(session);
    common::ListedAlleles listed(table, alleles, layout.loci, layout.firstAllele);
    const dataset::CohortItems items(samples, offered);
    std::vector<common::AlleleTally> tallies(samples.size(), common::AlleleTally(listed));
    common::AlleleTally sourceTally(listed);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (focal.holds(r)) {
            if (int s = items.find(table, r, cohortCol); s >= 0) tallies[static_cast<std::size_t>(s)].add(r);
        } else if (hasSource && source.holds(r)) {
            sourceTally.add(r);
        }
    }

    LineWriter out(common::outputPath(session, "-MLNE.txt"));
    out.line(hasSource ? "1" : "0").line("5000").line("3").line("0").line(common::lociAsTyped(session));
    std::string line;
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        if (L > 1) line.push_back(',');
        line += std::to_string(alleles.alleleNum[static_cast<std::size_t>(L)]);
    }
    out.line(line);
    out.put(static_cast<long long>(samples.size())).endLine();
    line.clear();
    for (std::size_t s = 0; s < samples.size(); ++s) {
        if (s > 0) line.push_back(',');
        line += std::to_string(s);
    }
    out.line(line).line();
    auto writeBlock = [&](const common::AlleleTally& tally) {
        for (std::int32_t L = 1; L <= layout.loci; ++L) out.line(tally.countLine(L));
        out.line();
    };
    for (std::size_t s = 0; s < samples.size(); ++s) {
        // A sample picked twice counts the rows of its first pick.
        const auto first = static_cast<std::size_t>(std::find(samples.begin(), samples.end(), samples[s]) - samples.begin());
        writeBlock(tallies[first]);
    }
    if (hasSource) {
        writeBlock(sourceTally);
        out.line("1");
    }
    out.close();
    dataset::popSort(session);
}

}  // namespace moltra
