// GIMLET: a genotype file in GENEPOP layout and, when the file is for
// kinship determination, a demographics file (role, sex, birth, death) and
// with a known-parent column a kinship-limit file.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/choosers.h"
#include "dataset/cohort_match.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_offspring_selection.h"
#include "writers/parentage/progeny_common.h"

namespace moltra {

namespace {

// The cohorts of the kinship road: which rows are written, and each one's
// role. A cohort the user left in the middle list of the split is one of
// parents and offspring alike ("Both Parent and Offspring").
class Roles {
public:
    Roles(const dataset::Selection& split, const std::vector<std::string>& offered)
        : both_(split.source, offered), parents_(split.chosen, offered), offspring_(split.second, offered) {}

    // The row's role, searched in that order; nullptr when its cohort stands
    // in none of the lists, and the row is not written.
    const char* role(const RawTable& table, const RawColumns& layout, std::int32_t row) const {
        if (both_.contains(table, row, layout.cohortColumn)) return "B, ";
        if (parents_.contains(table, row, layout.cohortColumn)) return "P, ";
        if (offspring_.contains(table, row, layout.cohortColumn)) return "O, ";
        return nullptr;
    }

private:
    dataset::CohortItems both_, parents_, offspring_;
};

// The kinship road's cohort choices: the cohorts of the study, then which
// of those are parents', offspring's or both. No cohort chosen leaves
// nothing to split, and no row is written.
Roles chooseRoles(Session& session) {
    const parentage::CohortLists chosen = parentage::chooseCohorts(session, "Cohort Selection for GIMLET");
    if (chosen.parents.empty()) return Roles(dataset::Selection{}, chosen.offered);
    const dataset::Selection split = dataset::splitCohorts(session, "Cohort Identification for GIMLET",
                                                           chosen.parents, "Both Parent and Offspring");
    return Roles(split, chosen.offered);
}

bool filled(const RawTable& table, std::int32_t row, std::int32_t col) {
    return !table.isNull(row, col) && !table.isBlank(row, col);
}

void appendDemographics(std::string& line, const RawTable& table, const RawColumns& layout,
                        const parentage::RowClasses& rows, const char* role, std::int32_t row) {
    if (role) line += role;
    switch (rows.sexLetterMaleFirst(row)) {
        case 'M': line += "M, "; break;
        case 'F': line += "F, "; break;
        default: line += "U, "; break;
    }
    if (layout.hasCohorts && table.kind(row, layout.cohortColumn) != CellKind::Nothing) {
        line += table.text(row, layout.cohortColumn);
        line += ' ';
    } else {
        line += "0000 ";
    }
    if (layout.hasDeaths && filled(table, row, layout.deathColumn) && !table.equals(row, layout.deathColumn, "0"))
        line += table.text(row, layout.deathColumn);
    else
        line += "9999";
}

// The known parents the file limits the kinship to: their count, then them.
void appendKnownParents(std::string& line, const RawTable& table, const RawColumns& layout, std::int32_t row) {
    const bool first = filled(table, row, layout.parent1Column);
    const bool second = layout.hasParent2 && filled(table, row, layout.parent2Column);
    if (first && second) {
        line += "2 ";
        line += table.text(row, layout.parent1Column);
        line += ", ";
        line += table.text(row, layout.parent2Column);
    } else if (first || second) {
        line += "1 ";
        line += table.text(row, first ? layout.parent1Column : layout.parent2Column);
    } else {
        line += "0";
    }
}

}  // namespace

void Gimlet(Session& session) {
    const bool kinship = session.host().msgBox("Is the GIMLET file for kinship determination?", ui::MsgButtons::YesNo,
                                               ui::MsgIcon::Question,
                                               "Purpose of GIMLET file") == ui::MsgAnswer::Yes;
    const RawColumns layout = session.columns(parentage::kColumns);
    const std::vector<std::string> populations = parentage::choosePopulations(session, layout, "GIMLET");
    // The plain road asks for no cohorts, so it writes every individual of
    // the chosen populations.
    std::optional<Roles> roles;
    dataset::SexCodes sexes;
    if (kinship) {
        if (!parentage::numericCohortAndDeath(
                session, layout,
                {"To create a GIMLET input file using Cohort/Birth data, it must be in numeric format.",
                 "To create a GIMLET input file using Death data, it must be in numeric format."}))
            return;
        if (layout.hasSex) sexes = parentage::chooseSexCodes(session, "GIMLET");
        if (layout.hasCohorts) roles = chooseRoles(session);
    }

    const RawTable& table = session.table;
    const parentage::RowClasses rows(session, layout, populations, sexes);
    auto writtenRole = [&](std::int32_t row, const char*& role) {
        role = nullptr;
        if (!rows.takesPart(row)) return false;
        if (!roles) return true;
        role = roles->role(table, layout, row);
        return role != nullptr;
    };

    LineWriter genotypes(common::outputPath(session, "-GIMLET.txt"));
    const std::vector<std::string> names = common::locusNames(session, layout, common::Blanks::Underscore);
    common::writeHeadLines(session, genotypes, names, common::LocusNames::LinePerLocus);
    genotypes.line("Pop");
    // On the plain road each population stands under its own "Pop"; on the
    // kinship road all individuals form one population.
    const bool popBlocks = !kinship && layout.hasPopulations;
    std::optional<std::uint32_t> previousPopulation;
    common::GenotypeCodes codes(session.table, dataset::runAlleles(session), layout, common::kGenepopGenotype);
    std::string line;
    const char* role = nullptr;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!writtenRole(r, role)) continue;
        if (popBlocks) {
            const std::uint32_t population = table.key(r, layout.popColumn);
            if (previousPopulation && *previousPopulation != population) genotypes.line("Pop");
            previousPopulation = population;
        }
        line.clear();
        common::appendLabel(line, table, layout, r, layout.rowNumber(r));
        line += ", ";
        common::appendGenotypes(line, codes, layout, r);
        genotypes.line(line);
    }

    if (kinship) {
        LineWriter demographics(common::outputPath(session, "-GIMLET-DEMOGRAPHICS.txt"));
        demographics.line("Use with the 'Use demographic data to confirm kinship' option");
        std::optional<LineWriter> limits;
        if (layout.hasParent1) {
            limits.emplace(common::outputPath(session, "-GIMLET-LIMIT KINSHIP.txt"));
            limits->line("Use with the 'Limit the kinship' option");
        }
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
            if (!writtenRole(r, role)) continue;
            line.clear();
            common::appendLabel(line, table, layout, r, layout.rowNumber(r));
            line += ", ";
            const std::size_t start = line.size();
            appendDemographics(line, table, layout, rows, role, r);
            demographics.line(line);
            if (!limits) continue;
            line.resize(start);
            appendKnownParents(line, table, layout, r);
            limits->line(line);
        }
        demographics.close();
        if (limits) limits->close();
    }
    genotypes.close();
    common::tellRankedLoci(session, dataset::runAlleles(session), layout, "GIMLET", names);
}

}  // namespace moltra
