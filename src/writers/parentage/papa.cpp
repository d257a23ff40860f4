// The PAPA and PASOS input files: locus names, candidate parents (by sex
// when a sex column is given), offspring, and the candidate parents left out
// for a missing allele, genotypes written as allele size codes.
#include "writers/writers.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "core/raw_data_spec.h"
#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/repeat_counts.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_offspring_selection.h"

namespace moltra {

namespace {

// Size codes: 100 for the smallest allele of the locus, and one repeat size
// more for every repeat above it; both codes of a locus that lacks an
// allele read "000". The two codes of a locus stand side by side, three
// digits each: at a locus whose largest code needs four ("1000100" is
// 1000|100 or 100|0100) every allele is written as its rank instead
// (RankedLoci), and the user is told which loci.
class SizeCodes {
public:
    SizeCodes(const RawTable& table, const AlleleTable& alleles, std::int32_t loci)
        : table_(table),
          counts_(table, alleles, loci),
          ranks_(table, alleles, loci,
                 {"allele size code", [this](std::int32_t locus, std::int64_t largest) {
                      return 100 + static_cast<std::int64_t>(counts_.countOf(locus, static_cast<double>(largest))) *
                                       counts_.size(locus);
                  }}) {}

    // A TAB and the locus's two codes; false when an allele is missing.
    bool append(std::string& line, std::int32_t locus, std::int32_t row, std::int32_t col1) {
        line += '\t';
        if (table_.isMissing(row, col1) || table_.isMissing(row, col1 + 1)) {
            line += "000000";
            return false;
        }
        appendOne(line, locus, row, col1);
        appendOne(line, locus, row, col1 + 1);
        return true;
    }

    const common::RankedLoci& ranks() const { return ranks_; }

private:
    void appendOne(std::string& line, std::int32_t locus, std::int32_t row, std::int32_t col) {
        // Counted at a ranked locus too: a cell that is not a number stops
        // the run the same way there.
        const std::int64_t repeats = counts_.wholeCount(locus, row, col);
        if (ranks_.ranked(locus))
            appendRank(line, locus, row, col);
        else
            line += std::to_string(100 + repeats * counts_.size(locus));
    }

    // Out of line: with the rank's lookup and its failure inside, the
    // code of every allele of the loci written as they are ran at half speed
    // (bench/RESULTS.md).
    void appendRank(std::string& line, std::int32_t locus, std::int32_t row, std::int32_t col);

    const RawTable& table_;
    dataset::RepeatCounts counts_;
    common::RankedLoci ranks_;
};

void SizeCodes::appendRank(std::string& line, std::int32_t locus, std::int32_t row, std::int32_t col) {
    const std::optional<std::int32_t> rank = ranks_.rank(locus, row, col);
    if (!rank)
        throw RunFailure(RunFailure::Kind::Other, dataset::RepeatCounts::alleleWhere(table_, row, col, locus) +
                                                      " is not among the alleles listed for its locus.");
    appendRight3(line, std::to_string(*rank));
}

// The identifier cell, or the row's index in the table when it is empty;
// without an identifier column the "Ind-" label.
std::string label(const RawTable& table, const RawColumns& layout, std::int32_t row) {
    if (!layout.hasIdentifiers) return layout.indLabel(row);
    const std::string_view id = table.text(row, layout.idColumn);
    return id.empty() ? std::to_string(row) : std::string(id);
}

void writeParentageLists(Session& session, const std::string& word) {
    const RawColumns layout = session.columns(parentage::kColumns);
    const std::vector<std::string> populations = parentage::choosePopulations(session, layout, word);
    if (!common::columnsTicked(session, {{layout.hasCohorts, common::noCohortsDefiningParents("A " + word)}},
                               "No Cohort Data"))
        return;

    const std::string prefix = "-" + word + "-";
    const bool bySex = layout.hasSex;
    std::optional<LineWriter> parents, males, females;
    dataset::SexCodes sexes;
    if (bySex) {
        sexes = parentage::chooseSexCodes(session, word);
        males.emplace(common::outputPath(session, prefix + "MALES.txt"));
        females.emplace(common::outputPath(session, prefix + "FEMALES.txt"));
    } else {
        parents.emplace(common::outputPath(session, prefix + "PARENTS.txt"));
    }

    const parentage::CohortLists cohorts = parentage::splitCohorts(session, word);
    const parentage::RowClasses rows(session, layout, populations, sexes, cohorts);
    const RawTable& table = session.table;

    const std::vector<std::string> loci = common::locusNames(session, layout, common::Blanks::Underscore);
    {
        LineWriter names(common::outputPath(session, prefix + "LOCI NAMES.txt"));
        for (std::size_t i = 0; i < loci.size(); ++i) {
            if (i > 0) names.put('\t');
            names.put(loci[i]);
        }
        names.endLine();
        names.close();
    }

    LineWriter offspring(common::outputPath(session, prefix + "OFFSPRING.txt"));
    const std::string missingPath = common::outputPath(session, prefix + "PARENTS MISSING LOCI.txt");
    LineWriter missing(missingPath);
    long long leftOut = 0;

    SizeCodes codes(table, dataset::runAlleles(session), layout.loci);
    // A parent line goes to its parents file, or to the missing-loci file
    // when an allele is missing.
    auto toParents = [&](LineWriter& file, const std::string& line, bool complete) {
        if (complete) {
            file.line(line);
        } else {
            missing.line(line);
            ++leftOut;
        }
    };

    std::string line;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!rows.takesPart(r)) continue;
        const int parentItems = rows.parentMatches(r);
        const int offspringItems = rows.offspringMatches(r);
        if (parentItems == 0 && offspringItems == 0) continue;

        line = label(table, layout, r);
        bool complete = true;
        for (std::int32_t L = 1; L <= layout.loci; ++L)
            complete = codes.append(line, L, r, layout.alleleColumn(L)) && complete;

        for (int k = 0; k < parentItems; ++k) {
            if (!bySex) {
                toParents(*parents, line, complete);
                continue;
            }
            if (rows.isMale(r)) toParents(*males, line, complete);
            if (rows.isFemale(r)) toParents(*females, line, complete);
        }
        for (int k = 0; k < offspringItems; ++k) offspring.line(line);
    }

    offspring.close();
    if (parents) parents->close();
    if (males) males->close();
    missing.close();
    if (females) females->close();
    codes.ranks().tell(session, word, loci);

    if (leftOut > 0) {
        inform(session, "Individuals Not Added",
               std::to_string(leftOut) + " individuals were not added to the " + word +
                   " parent file(s) because of missing loci values.");
    } else {
        removeOutput(missingPath);
    }
}

}  // namespace

void Papa(Session& session) { writeParentageLists(session, "PAPA"); }

void Pasos(Session& session) { writeParentageLists(session, "PASOS"); }

}  // namespace moltra
