// COLONY v2.0: the main file "-COLONY_V2 NON-WINDOWS PLATFORM.txt" (settings,
// pooled allele frequencies, markers, offspring, candidate parents and known
// relations) and its seven companion files.
#include "writers/writers.h"


#include "core/clock_seed.h"
#include "core/raw_data_spec.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "dataset/cohorts.h"
#include "dataset/populations.h"
#include "dataset/value_lists.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/sibship/colonyv2_parts.h"

namespace moltra {

namespace sibship {

std::string rowLabel(const RawTable& table, const RawColumns& layout, std::int32_t row, std::string_view prefix,
                     std::int32_t number) {
    std::string label;
    // COLONY splits its lines on white space: a blank in a name is "_".
    if (layout.hasIdentifiers)
        sibship::appendText(label, common::blanksToUnderscores(table.text(row, layout.idColumn)));
    else
        label.append(prefix).append(std::to_string(number));
    return label;
}

std::string rowLine(std::string label, const RawTable& table, const RawColumns& layout, std::int32_t row,
                    common::MissingCodeRanks& ranks) {
    sibship::appendGenotype(label, table, layout, row, " 0 0", &ranks);
    return label;
}

}  // namespace sibship

namespace {

using sibship::valueLine;

// The name of a marker: with a heading row the first 20 characters of its
// heading, each blank, comma, slash and backslash made "_", as COLONY reads
// names up to such a character.
std::string markerName(const RawTable& table, const RawColumns& layout, std::int32_t locus) {
    if (!layout.hasHeadings) return "Locus-" + std::to_string(locus);
    std::string name(common::firstChars(table.text(layout.headingRow, layout.alleleColumn(locus)), 20));
    for (char& c : name)
        if (c == ' ' || c == ',' || c == '/' || c == '\\') c = '_';
    std::string text;
    sibship::appendText(text, name);
    return text;
}

// The codes a sex-code chooser leaves: those the user moved into the list,
// then those left in "Both", which count for either sex.
std::vector<std::string> withBoth(std::vector<std::string> codes, const std::vector<std::string>& both) {
    codes.insert(codes.end(), both.begin(), both.end());
    return codes;
}

struct Setting {
    const char* value;
    const char* comment;
};

// The model, before the allele counts, in the order COLONY 2.0 reads it
// since it infers clones and scales full sibships (each a line of its own,
// between the mating system and the sibship prior).
constexpr Setting kModel[] = {
    {"1", "  ! 0/1=Not updating/updating allele frequency"},
    {"2", "  ! 2/1=Dioecious/Monoecious species"},
    {"0", "  ! 0/1=Absence/Presence of inbreeding"},
    {"0", "  ! 0/1=Diploid species/HaploDiploid species"},
    {"0 0", "  ! 0/1=Polygamy/Monogamy for males & females"},
    {"0", "  ! 0/1=Clone inference =No/Yes"},
    {"1", "  ! 0/1=Scale full sibship=No/Yes"},
    {"0", "  ! 0/1=Without/with sibship size prior"},
    {"1", "  ! 0/1=Unknown/Known population allele frequency"},
};

// The run, after the allele frequencies. COLONY asks whether it runs under
// its Windows interface: this file is for the other platforms, so "0".
constexpr Setting kRun[] = {
    {"1", "  ! Number of runs"},
    {"2", "  ! Length of run (1,2,3 = short,medium,long)"},
    {"0", "  ! 0/1=Monitor method by Iterate#/Time in seconds"},
    {"10000", "  ! Monitor interval in Iterate#/Time in seconds"},
    {"0", "  ! 0/1=No/Yes for run with Windows GUI"},
    {"1", "  ! 1/2 Full/Partial likelihood"},
    {"1", "  ! 1/2/3=Low/Medium/High precision for full likelihood"},
};

void writeSettings(Session& session, const RawColumns& layout, std::int32_t offspringCount,
                   const common::MissingCodeRanks& ranks, LineWriter& out) {
    valueLine(out, sibship::quotedBaseName(session, 40), "  ! Project Name");
    valueLine(out, sibship::quotedBaseName(session, 36, "-OUT"), "  ! Output file name");
    valueLine(out, std::to_string(offspringCount), "  ! Number of offspring");
    valueLine(out, session.spec().boxText(kLociNum), "  ! Number of loci");
    valueLine(out, std::to_string(clockSeedUpTo(100000)), "  ! Random number seed");
    for (const Setting& setting : kModel) valueLine(out, setting.value, setting.comment);
    sibship::poolAlleleFrequencies(session);
    valueLine(out, sibship::alleleCountLine(session, layout.loci), "  ! Number of alleles per locus");
    sibship::writeAlleleLines(session, out, layout.loci, &ranks);
    for (const Setting& setting : kRun) valueLine(out, setting.value, setting.comment);
    out.line();
}

void writeMarkers(Session& session, const RawColumns& layout, LineWriter& out) {
    std::string names;
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        if (L > 1) names += ' ';
        names += markerName(session.table, layout, L);
    }
    LineWriter markers(common::outputPath(session, "-COLONY_V2 MARKERS.txt"));
    for (const std::string& line : {names, sibship::perLocus("0", layout.loci), sibship::perLocus("0.0", layout.loci),
                                    sibship::perLocus("0.005", layout.loci)}) {
        out.line(line);
        markers.line(line);
    }
    markers.close();
    out.line();
}

}  // namespace

void Colonyv2(Session& session) {
    const RawColumns layout = session.columns(sibship::kColumns);
    const RawTable& table = session.table;
    LineWriter out(common::outputPath(session, "-COLONY_V2 NON-WINDOWS PLATFORM.txt"));

    sibship::Choices choices;
    dataset::popCount(session);
    if (layout.hasPopulations)
        choices.populations = sibship::choosePopulations(session, "Population selection for COLONY V2");
    const std::optional<ParentOffspring> answer = session.run.parentOffspring;
    const bool parentsWanted = answer && hasParents(*answer);
    if (parentsWanted && layout.hasSex) {
        dataset::getParents(session);
        const dataset::Selection codes = dataset::chooseSexCodes(session, "Sex Identification for COLONY V2", "Both");
        choices.maleCodes = withBoth(codes.chosen, codes.source);
        choices.femaleCodes = withBoth(codes.second, codes.source);
    }
    std::optional<dataset::CohortItems> offspringCohorts;
    if (layout.hasCohorts) {
        dataset::getCohorts(session);
        const CohortList& list = session.data.cohorts;
        const std::vector<std::string> offered = dataset::cohortTexts(list, list.cohortNum);
        const dataset::Selection split = dataset::splitCohorts(session, "Cohort identification for COLONY V2", offered);
        choices.parentCohorts.emplace(split.chosen, offered);
        choices.parentsListed = !split.chosen.empty();
        offspringCohorts.emplace(split.second, offered);
    }
    const sibship::RowFilter filter(table, layout, choices.populations, std::move(offspringCohorts));

    // After the dialogs: the allele lists are final.
    common::MissingCodeRanks ranks(session.table, dataset::runAlleles(session), layout, "0");
    writeSettings(session, layout, sibship::offspringCount(layout, filter), ranks, out);
    writeMarkers(session, layout, out);

    std::vector<sibship::Offspring> offspring;
    {
        LineWriter file(common::outputPath(session, "-COLONY_V2 OFFSPRING.txt"));
        for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
            if (!filter.passes(row)) continue;
            const auto n = static_cast<std::int32_t>(offspring.size()) + 1;
            sibship::Offspring& entry = offspring.emplace_back();
            entry.label = sibship::rowLabel(table, layout, row, "O-", n);
            const std::string line = sibship::rowLine(entry.label, table, layout, row, ranks);
            if (layout.hasParent1) entry.knownParent1 = table.text(row, layout.parent1Column);
            if (layout.hasParent2) entry.knownParent2 = table.text(row, layout.parent2Column);
            out.line(line);
            file.line(line);
        }
        file.close();
    }

    out.line();
    valueLine(out, "0.5 0.5", "  ! Probabilities that father and mother of an offspring are in candidate parent data");
    out.line();
    sibship::writeRelations(session, layout, choices, offspring, ranks, out);
    ranks.tell(session, "COLONY V2", common::locusNames(session, layout, common::Blanks::Keep));
}

}  // namespace moltra
