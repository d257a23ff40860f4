#include "writers/effective_size/two_samples.h"

#include <cstdint>
#include <vector>

#include "core/numbers.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "dataset/cohort_match.h"
#include "dataset/cohort_sorts.h"
#include "dataset/cohorts.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/guards.h"
#include "writers/common/locus_counts.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra::effective_size {

namespace {

// Second sample's first cohort less the first sample's, in double precision.
std::optional<std::string> interval(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    if (first.empty() || second.empty()) return std::nullopt;
    auto a = parseNumber(first.front());
    auto b = parseNumber(second.front());
    if (!a || !b) return std::nullopt;
    return doubleForm(*b - *a);
}

}  // namespace

void writeTwoSamples(Session& session, const TwoSampleProgram& program) {
    const std::string name(program.program);
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    if (!common::columnsTicked(session, {{layout.hasCohorts, common::noTemporalColumn("a " + name)}},
                               "No Cohort/Birth Information"))
        return;
    const std::int32_t cohortCol = layout.cohortColumn;
    dataset::getCohorts(session);
    dataset::cohortSort2(session);
    const auto& cohorts = session.data.cohorts;
    if (!common::twoOrMore(session, cohorts.cohortNum, common::oneCohortSample("a " + name), "Only 1 Cohort Sample"))
        return;

    const std::string base = program.namesTheFirst
                                 ? common::nameReadWhole(outputBaseName(session), common::NameReader::Word)
                                 : outputBaseName(session);
    LineWriter counts(common::outputPathWithBase(session, base, "-" + name + ".txt"));
    LineWriter second(common::outputPathWithBase(session, base, program.secondSuffix));
    counts.line("0").line("2").line(common::lociAsTyped(session)).line();

    const std::vector<std::string> offered = dataset::cohortTexts(cohorts, cohorts.cohortNum);
    const dataset::Selection pick = dataset::chooseTwoRoles(
        session, {"Cohort Identification for " + name, "Cohorts", "First Sample", "Second Sample", "Select Cohorts"},
        offered);
    // A row belongs to a sample when its cohort is one the sample holds as
    // the list showed it: "2001.0" is listed, and picked, as "2001".
    const dataset::CohortItems first(pick.chosen, offered), later(pick.second, offered);
    const RawTable& table = session.table;
    std::vector<std::int8_t> sampleOf(static_cast<std::size_t>(layout.lastRow) + 1, 0);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (first.contains(table, r, cohortCol))
            sampleOf[static_cast<std::size_t>(r)] = 1;
        else if (later.contains(table, r, cohortCol))
            sampleOf[static_cast<std::size_t>(r)] = 2;
    }

    common::ListedAlleles listed(table, dataset::runAlleles(session), layout.loci, layout.firstAllele);
    common::LocusCounts one(listed), two(listed);
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        counts.put(static_cast<long long>(listed.listed(L))).endLine();
        one.start(L);
        two.start(L);
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
            const std::int8_t s = sampleOf[static_cast<std::size_t>(r)];
            if (s == 1) one.add(r);
            if (s == 2) two.add(r);
        }
        counts.line(one.line()).line(two.line()).line();
    }
    program.writeSecond(session, second, interval(pick.chosen, pick.second));
    counts.close();
    second.close();
    dataset::popSort(session);
}

}  // namespace moltra::effective_size
