// PARENTE: a TAB-separated data table with one line per chosen individual
// (identifier, sex, birth, death, known parents, population, genotype) and
// a parameter file that names it, describes its columns and sets PARENTE's
// calculation parameters.
#include "writers/writers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/allele_codes.h"
#include "core/cut_names.h"
#include "core/numbers.h"
#include "core/output_file.h"
#include "core/run_failure.h"
#include "session/session.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/parentage/parent_offspring_selection.h"
#include "writers/parentage/progeny_common.h"

namespace moltra {

namespace {

// PARENTE reads "?" as an unknown value.
std::string_view knownOr(const RawTable& table, std::int32_t row, std::int32_t col) {
    const std::string_view text = table.text(row, col);
    return text.empty() || text == "0" ? std::string_view("?") : text;
}

// Individuals as PARENTE reads them, in their own lines and in their
// offspring's parent cells alike: blanks made underscores (PARENTE splits
// fields at blanks), so that "AB 12" and a parent cell "AB 12" stay one
// animal, and kept apart from an "AB_12" of the table (CutNames numbers the
// one that changed). Every identifier and every named parent is given, so
// that a parent outside the table cannot take the name of one inside it.
CutNames individualNames(const RawTable& table, const RawColumns& layout) {
    std::vector<std::string> names;
    if (layout.hasIdentifiers)
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) names.emplace_back(table.text(r, layout.idColumn));
    for (std::int32_t col : {layout.hasParent1 ? layout.parent1Column : 0, layout.hasParent2 ? layout.parent2Column : 0})
        if (col > 0)
            for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r)
                if (knownOr(table, r, col) != "?") names.emplace_back(table.text(r, col));
    return CutNames(names, CutNames::kAnyWidth, &common::blanksToUnderscores);
}

// A parent cell: "?" when unknown (empty or "0"), else the individual.
std::string parentField(const RawTable& table, std::int32_t row, std::int32_t col, const CutNames& names) {
    const std::string_view known = knownOr(table, row, col);
    return known == "?" ? std::string(known) : names(known);
}

// The first seven characters of the population cell, blanks made
// underscores: cut names stay distinct.
CutNames populationNames(const RawTable& table, const RawColumns& layout) {
    std::vector<std::string> names;
    if (layout.hasPopulations)
        for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) names.emplace_back(table.text(r, layout.popColumn));
    return CutNames(names, 7, &common::blanksToUnderscores);
}

// The whole-number part of a death value, the largest whole number not
// above it, in plain digits.
std::string deathYear(const RawTable& table, std::int32_t row, std::int32_t col, common::CellNumbers& numbers) {
    const std::string_view text = table.text(row, col);
    if (text.empty() || text == "0") return "?";
    const std::optional<double> value = numbers.value(row, col);
    if (!value)
        throw RunFailure(RunFailure::Kind::NotANumber, "The death value \"" + std::string(text) + "\" in row " +
                                                           std::to_string(table.sourceRow(row)) + " is not a number.");
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::floor(*value) + 0.0);
    return digits;
}

// "M" for a male code (tested first), "F" for a female code, else "?".
std::string_view sexField(const parentage::RowClasses& rows, std::int32_t row) {
    switch (rows.sexLetterMaleFirst(row)) {
        case 'M': return "M";
        case 'F': return "F";
        default: return "?";
    }
}

// One data-file line: the fields of the ticked options, TAB-separated.
class LineBuilder {
public:
    void field(std::string_view text) {
        if (!first_) line_ += '\t';
        line_ += text;
        first_ = false;
    }
    const std::string& text() const { return line_; }
    void clear() {
        line_.clear();
        first_ = true;
    }

private:
    std::string line_;
    bool first_ = true;
};

void writeHeading(const RawTable& table, const RawColumns& layout, LineWriter& out) {
    LineBuilder line;
    const std::int32_t h = layout.headingRow;
    line.field(layout.hasIdentifiers ? table.text(h, layout.idColumn) : std::string_view("Individual"));
    if (layout.hasSex) line.field(table.text(h, layout.sexColumn));
    if (layout.hasCohorts) line.field(table.text(h, layout.cohortColumn));
    if (layout.hasDeaths) line.field(table.text(h, layout.deathColumn));
    if (layout.hasParent1) line.field(table.text(h, layout.parent1Column));
    if (layout.hasParent2) line.field(table.text(h, layout.parent2Column));
    if (layout.hasPopulations) line.field(table.text(h, layout.popColumn));
    for (std::int32_t c = layout.firstAllele; c < layout.firstAllele + 2 * layout.loci; ++c)
        line.field(table.text(h, c));
    out.line(line.text());
}

// A parameter line: the key, blanks up to the column before "=", then
// "= " and the value.
std::string parameter(std::string key, std::size_t equalsColumn, std::string_view value) {
    key.resize(std::max(key.size(), equalsColumn - 1), ' ');
    return key + "= " + std::string(value);
}

void writeParameters(Session& session, const RawColumns& layout, LineWriter& out,
                     const std::string& dataFile, long long individuals) {
    const std::string stars(35, '*');
    auto files = [&](const char* key, const std::string& value) { out.line(parameter(key, 11, value)); };
    auto size = [&](const char* key, const std::string& value) { out.line(parameter(key, 16, value)); };
    auto calculation = [&](const char* key, const char* value) { out.line(parameter(key, 18, value)); };

    out.line(stars).line("*Output and input files*").line(stars);
    files("# input", dataFile);
    files("# pair", "pair.txt");
    files("# without", "without.txt");
    files("# mother", "mother.txt");
    files("# father", "father.txt");
    out.line(stars).line("*Size of data*").line(stars);
    size("# missing_data", "?");
    size("# nb_loci", common::lociAsTyped(session));
    size("# pop_size", std::to_string(individuals));
    size("# header", layout.hasHeadings ? "1" : "0");
    size("# separator", "tab");
    // The places of the optional fields in a data line, the identifier
    // being column 1; the population follows them.
    int column = 2;
    auto place = [&](bool present) { return present ? std::to_string(column++) : std::string("0"); };
    size("# sexe_col", place(layout.hasSex));
    size("# birth_col", place(layout.hasCohorts));
    size("# death_col", place(layout.hasDeaths));
    size("# mother_col", place(layout.hasParent1));
    size("# father_col", place(layout.hasParent2));
    size("# nb_other_col", layout.hasPopulations ? "1" : "0");
    out.line(stars).line("*parameters used during calculation*").line(stars);
    calculation("# age_dif_M", "1");
    calculation("# age_dif_F", "1");
    calculation("# age_dif2_M", "0");
    calculation("# age_dif2_F", "0");
    calculation("# max_incomp", "1");
    calculation("# max_missing", "2");
    calculation("# error_rate", "0.01");
    calculation("# sampling_rate", "0.8");
    calculation("#silence", "0");
    calculation("#cal_prob", "1");
    out.line(stars);
}

}  // namespace

void Parente(Session& session) {
    const RawColumns layout = session.columns(parentage::kColumns);
    if (!parentage::numericCohortAndDeath(
            session, layout,
            {"To create a PARENTE input file using Cohort/Birth data, it must be in numeric format.",
             "To create a PARENTE input file using Death data, it must be in numeric format."}))
        return;

    // The parameter file names the data file, and PARENTE reads a name as a
    // word: both files are named with the white space made "_".
    const std::string base = common::nameReadWhole(outputBaseName(session), common::NameReader::Word);
    const std::string dataFile = std::string(common::firstChars(base, 4)) + "-PAR.txt";
    LineWriter data(common::outputPathWithBase(session, "", dataFile));
    LineWriter parameters(common::outputPathWithBase(session, base, "-PARENTE-PARAMETERS.txt"));

    const std::vector<std::string> chosen = parentage::choosePopulations(session, layout, "PARENTE");
    const RawTable& table = session.table;
    if (layout.hasHeadings) writeHeading(table, layout, data);
    dataset::SexCodes sexes;
    if (layout.hasSex) sexes = parentage::chooseSexCodes(session, "PARENTE");
    parentage::CohortLists cohorts;
    if (layout.hasCohorts) cohorts = parentage::chooseCohorts(session, "Cohort Selection for PARENTE");

    const parentage::RowClasses rows(session, layout, chosen, sexes, cohorts);
    common::CellNumbers numbers(table);
    const CutNames individuals = individualNames(table, layout);
    const CutNames populations = populationNames(table, layout);
    AlleleCodes codes(table, AlleleForm::AsIs, "?");
    LineBuilder line;
    long long written = 0;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (!rows.takesPart(r) || (layout.hasCohorts && !rows.isParentCohort(r))) continue;
        ++written;
        line.clear();
        if (layout.hasIdentifiers)
            line.field(individuals(table.text(r, layout.idColumn)));
        else
            line.field(layout.indLabel(r));
        if (layout.hasSex) line.field(sexField(rows, r));
        if (layout.hasCohorts) line.field(knownOr(table, r, layout.cohortColumn));
        if (layout.hasDeaths) line.field(deathYear(table, r, layout.deathColumn, numbers));
        if (layout.hasParent1) line.field(parentField(table, r, layout.parent1Column, individuals));
        if (layout.hasParent2) line.field(parentField(table, r, layout.parent2Column, individuals));
        if (layout.hasPopulations) line.field(populations(table.text(r, layout.popColumn)));
        for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
            const std::int32_t col = layout.alleleColumn(locus);
            line.field(codes.text(r, col));
            line.field(codes.text(r, col + 1));
        }
        data.line(line.text());
    }
    data.close();
    writeParameters(session, layout, parameters, dataFile, written);
    parameters.close();
}

}  // namespace moltra
