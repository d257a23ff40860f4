// COLONISE: a source file with the allele counts of every source
// population, a mixture file with the genotypes of the mixture populations'
// individuals as allele index codes, each with placeholder lines for the
// program's parameters, and an ID table of the mixture individuals.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <vector>

#include "core/output_file.h"
#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "dataset/cohorts.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/guards.h"
#include "writers/common/locus_counts.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

// The 1-based position of the population cell among the picks, 0 when the
// user did not pick it.
class Picks {
public:
    explicit Picks(const std::vector<std::string>& picks) {
        for (std::size_t i = 0; i < picks.size(); ++i)
            position_.emplace(picks[i], static_cast<std::int32_t>(i) + 1);  // the first of equal picks counts
    }
    std::int32_t of(const RawTable& table, std::int32_t row, std::int32_t col) const {
        if (table.isNull(row, col)) return 0;
        auto it = position_.find(table.text(row, col));
        return it == position_.end() ? 0 : it->second;
    }

private:
    common::TextMap<std::int32_t> position_;
};

// An allele's position in its locus's list in two digits (three from 100),
// "00" for a missing allele.
void appendIndexCode(std::string& out, common::AlleleIndex& index, const RawTable& table, std::int32_t locus,
                     std::int32_t row, std::int32_t col) {
    if (table.isMissing(row, col)) {
        out += "00";
        return;
    }
    auto w = index.index(locus, row, col);
    if (!w)
        throw RunFailure(RunFailure::Kind::Other, "The allele \"" + std::string(table.text(row, col)) + "\" in row " +
                                                      std::to_string(table.sourceRow(row)) + " at locus " + std::to_string(locus) +
                                                      " is not in its locus's allele list, so it has no code.");
    if (*w < 10) out.push_back('0');
    out += std::to_string(*w);
}

}  // namespace

void Colonise(Session& session) {
    const RawColumns layout = session.columns();
    if (!common::columnsTicked(
            session, {{layout.hasPopulations, "To create a COLONISE input file you must specify population identifiers."}},
            "No Population Identifier"))
        return;
    dataset::popCount(session);
    const auto& runs = session.data.runs;
    if (!common::twoOrMore(session, runs.popNum,
                           "A COLONISE input file cannot be created because their is only one population. You need "
                           "at least one source population for the mixture population.",
                           "Too Few Populations"))
        return;

    LineWriter source(common::outputPath(session, "-COLONISE-SOURCE.dat"));
    LineWriter mixture(common::outputPath(session, "-COLONISE-MIXTURE.dat"));
    std::optional<common::CompanionTable> ids;
    if (layout.hasIdentifiers)
        ids.emplace(common::outputPath(session, "-COLONISE-ID TABLE.txt"), common::rawIdHeading("COLONISE"));
    dataset::getCohorts(session);
    const dataset::Selection pick = dataset::chooseTwoRoles(
        session, {"Population Identification COLONISE", "Populations", "Sources", "Mixture", "Select Populations"},
        common::runIdentifiers(runs));

    const RawTable& table = session.table;
    const Picks sources(pick.chosen), mixtures(pick.second);
    // Each run's source and mixture positions, from its first row's cell.
    std::vector<std::int32_t> sourceOf(static_cast<std::size_t>(runs.popNum) + 1, 0);
    std::vector<std::int32_t> mixtureOf(static_cast<std::size_t>(runs.popNum) + 1, 0);
    std::string line = "Source Populations:";
    std::int32_t sourceCount = 0;
    for (std::int32_t i = 1; i <= runs.popNum; ++i) {
        const auto I = static_cast<std::size_t>(i);
        sourceOf[I] = sources.of(table, runs.popStart[I], layout.popColumn);
        mixtureOf[I] = mixtures.of(table, runs.popStart[I], layout.popColumn);
        if (sourceOf[I] == 0) continue;
        ++sourceCount;
        line.append("  ").append(std::to_string(sourceOf[I])).append(") ").append(runs.popIDs[I]);
    }
    source.line(line);
    source.put(static_cast<long long>(sourceCount)).put('\t').line(common::lociAsTyped(session));
    source.line("Productivity");
    source.line("<-- Delete this text and insert a G1 parameter for each population here");
    source.line("Allele frequency distribution for all sources");

    line = "Mixture Populations:";
    for (std::int32_t i = 1; i <= runs.popNum; ++i)
        if (const std::int32_t m = mixtureOf[static_cast<std::size_t>(i)]; m > 0)
            line.append("  ").append(std::to_string(m)).append(") ").append(runs.popIDs[static_cast<std::size_t>(i)]);
    mixture.line(line);
    mixture.line("Distance from source populations");
    mixture.line("<-- Delete this text and insert a G2 parameter for each source population here");
    std::int64_t mixtureCount = 0;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (mixtures.of(table, r, layout.popColumn) == 0) continue;
        ++mixtureCount;
        if (ids) ids->line(table.text(r, layout.idColumn), mixtureCount);
    }
    mixture.line(" " + std::to_string(mixtureCount) + " ");
    line.clear();
    for (std::int32_t L = 1; L <= layout.loci; ++L) line.append("\t").append(std::to_string(L));
    mixture.line(line);

    const AlleleTable& alleles = dataset::runAlleles(session);
    common::ListedAlleles listed(table, alleles, layout.loci, layout.firstAllele);
    common::LocusCounts counts(listed);
    common::AlleleIndex index(table, alleles, layout.loci);
    std::int64_t number = 0;
    for (std::int32_t i = 1; i <= runs.popNum; ++i) {
        const auto I = static_cast<std::size_t>(i);
        const std::int32_t first = runs.popStart[I], last = runs.popEnd[I];
        if (sourceOf[I] > 0) {
            const std::string copies = std::to_string(2 * (static_cast<std::int64_t>(last) - first + 1));
            for (std::int32_t L = 1; L <= layout.loci; ++L) {
                counts.start(L);
                counts.addRows(first, last);
                source.put(static_cast<long long>(L)).put(' ').put(copies).put(' ');
                source.put(static_cast<long long>(counts.listed())).put(' ').put(counts.line(' ')).put(' ');
                source.put(static_cast<long long>(sourceOf[I])).endLine();
            }
            source.line();
        }
        if (mixtureOf[I] > 0) {
            for (std::int32_t r = first; r <= last; ++r) {
                line = std::to_string(++number);
                for (std::int32_t L = 1; L <= layout.loci; ++L) {
                    const std::int32_t c = layout.alleleColumn(L);
                    line.push_back('\t');
                    appendIndexCode(line, index, table, L, r, c);
                    appendIndexCode(line, index, table, L, r, c + 1);
                }
                mixture.line(line);
            }
        }
    }
    source.close();
    mixture.close();
    if (ids) ids->close();
}

}  // namespace moltra
