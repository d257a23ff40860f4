// The CERVUS input files: the genotype table of candidate parents and
// offspring, the offspring file with known parents, and the candidate-parent
// lists (one, or females and males), as the parent/offspring answer asks.
#include "writers/writers.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/allele_codes.h"
#include "core/numbers.h"
#include "core/output_file.h"
#include "core/raw_data_spec.h"
#include "dataset/alleles.h"
#include "session/session.h"
#include "writers/common/guards.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_offspring_selection.h"

namespace moltra {

namespace {

// Joins fields with TABs. Every field keeps its place, an empty one
// included, so the columns stay under their headings.
class Fields {
public:
    explicit Fields(std::string& line) : line_(line) { line_.clear(); }
    Fields& add(std::string_view field) {
        if (count_++ > 0) line_ += '\t';
        line_ += field;
        return *this;
    }

private:
    std::string& line_;
    int count_ = 0;
};

// A heading cell with its blanks made "_".
std::string heading(const RawTable& table, const RawColumns& layout, std::int32_t col) {
    return common::blanksToUnderscores(table.text(layout.headingRow, col));
}

std::string headerLine(const RawTable& table, const RawColumns& layout) {
    std::string line;
    Fields fields(line);
    auto column = [&](bool present, std::int32_t col, std::string_view name) {
        if (!present) return;
        fields.add(layout.hasHeadings ? heading(table, layout, col) : std::string(name));
    };
    column(layout.hasPopulations, layout.popColumn, "Population");
    column(layout.hasIdentifiers, layout.idColumn, "Individual");
    column(layout.hasCohorts, layout.cohortColumn, "Cohort");
    column(layout.hasSex, layout.sexColumn, "Sex");
    column(layout.hasParent1, layout.parent1Column, "Parent 1");
    column(layout.hasParent2, layout.parent2Column, "Parent 2");
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        const std::int32_t col = layout.alleleColumn(L);
        if (layout.hasHeadings) {
            fields.add(heading(table, layout, col)).add(heading(table, layout, col + 1));
        } else {
            const std::string name = "Locus-" + std::to_string(L);
            fields.add(name + "-1").add(name + "-2");
        }
    }
    return line;
}

// The identifier cell, or the data-row number.
std::string label(const RawTable& table, const RawColumns& layout, std::int32_t row) {
    if (layout.hasIdentifiers) return std::string(table.text(row, layout.idColumn));
    return std::to_string(layout.rowNumber(row));
}

// A label alone on its line: the data-row number, or a numeric identifier
// of a database, in the printed number form (" 7 "); a text as it stands.
std::string labelAlone(const RawTable& table, const RawColumns& layout, std::int32_t row) {
    if (!layout.hasIdentifiers) return printForm(static_cast<double>(layout.rowNumber(row)));
    if (table.kind(row, layout.idColumn) == CellKind::Number)
        if (auto v = parseNumber(table.text(row, layout.idColumn))) return printForm(*v);
    return std::string(table.text(row, layout.idColumn));
}

void genotypeRow(std::string& line, const RawTable& table, const RawColumns& layout, std::int32_t row,
                 AlleleCodes& codes, common::MissingCodeRanks& ranks) {
    Fields fields(line);
    if (layout.hasPopulations) fields.add(table.text(row, layout.popColumn));
    fields.add(label(table, layout, row));
    if (layout.hasCohorts) fields.add(table.text(row, layout.cohortColumn));
    if (layout.hasSex) fields.add(table.text(row, layout.sexColumn));
    if (layout.hasParent1) fields.add(table.text(row, layout.parent1Column));
    if (layout.hasParent2) fields.add(table.text(row, layout.parent2Column));
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        const std::int32_t col = layout.alleleColumn(L);
        fields.add(ranks.code(row, col, codes.text(row, col)));
        fields.add(ranks.code(row, col + 1, codes.text(row, col + 1)));
    }
}

std::string offspringHeader(const RawColumns& layout) {
    std::string line = "Offspring ID";
    if (layout.hasParent1) line += "\tParent 1";
    if (layout.hasParent1 && layout.hasParent2) line += "\tParent 2";
    return line;
}

std::string offspringLine(const RawTable& table, const RawColumns& layout, std::int32_t row) {
    if (!layout.hasParent1) return labelAlone(table, layout, row);
    std::string line = label(table, layout, row);
    line += '\t';
    line += table.text(row, layout.parent1Column);
    if (layout.hasParent2) {
        line += '\t';
        line += table.text(row, layout.parent2Column);
    }
    return line;
}

}  // namespace

void Cervus(Session& session) {
    const ParentOffspring mode = session.run.parentOffspringOrBoth();
    const RawColumns layout = session.columns(parentage::kColumns);
    if (!common::columnsTicked(session,
                               {{mode != ParentOffspring::Both || layout.hasCohorts, common::noParentCohortColumn("CERVUS")}}))
        return;

    const std::vector<std::string> populations = parentage::choosePopulations(session, layout, "CERVUS");

    const bool parents = mode != ParentOffspring::Offspring, offspring = mode != ParentOffspring::Parents;
    std::optional<LineWriter> parentList, females, males;
    dataset::SexCodes sexes;
    if (parents) {
        if (!layout.hasSex) {
            parentList.emplace(common::outputPath(session, "-CERVUS-PARENTS.txt"));
            parentList->line("Parent ID");
        } else {
            sexes = parentage::chooseSexCodes(session, "CERVUS");
            females.emplace(common::outputPath(session, "-CERVUS-FEMALES.txt"));
            females->line("Parent ID");
            males.emplace(common::outputPath(session, "-CERVUS-MALES.txt"));
            males->line("Parent ID");
        }
    }

    parentage::CohortLists cohorts;
    if (mode == ParentOffspring::Both) cohorts = parentage::splitCohorts(session, "CERVUS");
    const parentage::RowClasses rows(session, layout, populations, sexes, cohorts);
    const RawTable& table = session.table;

    LineWriter genotypes(common::outputPath(session, "-CERVUS-GENOTYPES.txt"));
    genotypes.line(headerLine(table, layout));
    std::optional<LineWriter> offspringFile;
    if (offspring) {
        offspringFile.emplace(common::outputPath(session, "-CERVUS-OFFSPRING.txt"));
        offspringFile->line(offspringHeader(layout));
    }

    AlleleCodes codes(table, AlleleForm::AsIs, "0");
    common::MissingCodeRanks ranks(session.table, dataset::runAlleles(session), layout, "0");
    std::string line;
    if (parents) {
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
            if (!rows.takesPart(r)) continue;
            // In the cohort split once per equal "Parents" item.
            const int times = mode == ParentOffspring::Parents ? 1 : rows.parentMatches(r);
            for (int k = 0; k < times; ++k) {
                genotypeRow(line, table, layout, r, codes, ranks);
                if (!layout.hasIdentifiers) line += '\t';
                genotypes.line(line);
                if (parentList) {
                    parentList->line(labelAlone(table, layout, r));
                } else {
                    if (rows.isFemale(r)) females->line(labelAlone(table, layout, r));
                    if (rows.isMale(r)) males->line(labelAlone(table, layout, r));
                }
            }
        }
    }
    if (offspring) {
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
            if (!rows.takesPart(r)) continue;
            const int times = mode == ParentOffspring::Offspring ? 1 : rows.offspringMatches(r);
            for (int k = 0; k < times; ++k) {
                genotypeRow(line, table, layout, r, codes, ranks);
                genotypes.line(line);
                offspringFile->line(offspringLine(table, layout, r));
            }
        }
    }

    genotypes.close();
    if (offspringFile) offspringFile->close();
    if (parentList) parentList->close();
    if (females) females->close();
    if (males) males->close();
    ranks.tell(session, "CERVUS", common::locusNames(session, layout, common::Blanks::Keep));
}

}  // namespace moltra
