#include "app/import_preview.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/spec_form.h"
#include "core/numbers.h"
#include "core/raw_data_spec.h"
#include "core/raw_table.h"
#include "core/run_failure.h"

namespace moltra {

namespace {

struct PreviewLine {
    int option;
    const char* label;  // with the tabs that line the values up
};

constexpr std::array<PreviewLine, 11> kLines = {{
    {kIndCol, "INDIVIDUAL:\t"},
    {kCohortCol, "COHORT:\t\t"},
    {kDeathCol, "DEATH:\t\t"},
    {kSexCol, "SEX:\t\t"},
    {kParent1Col, "KNOWN PARENT 1:\t"},
    {kParent2Col, "KNOWN PARENT 2:\t"},
    {kSpatial1Col, "SPATIAL DATA 1:\t"},
    {kSpatial2Col, "SPATIAL DATA 2:\t"},
    {kSampleCol, "SAMPLE NUMBER:\t"},
    {kStrataCol, "MULTI-STRATA:\t"},
    {kGroupCol, "GROUP:\t\t"},
}};

constexpr std::int32_t kPreviewLoci = 25;

}  // namespace

std::string previewText(const SpecForm& form, const RawTable& table) {
    const RawDataSpec spec(form);
    const std::int32_t row = spec.firstDataRow();
    if (row > table.lastRow()) {
        const std::int64_t rows = table.sourceRowCount();
        // Rows that are all blank are no individuals, and no rows of the table.
        const std::string what =
            row > rows ? "the source has " + std::to_string(rows) + (rows == 1 ? " row" : " rows")
                       : "the source has " + std::to_string(rows) + " rows and none of them from row " +
                             std::to_string(row) + " on holds data";
        throw RunFailure(RunFailure::Kind::OutOfRange,
                         "The data begin on row " + std::to_string(row) + ", but " + what +
                             ": it holds no individual. Please verify your 'Row Data Begins On' input specification.");
    }
    auto cell = [&](std::int32_t col) { return std::string(table.text(row, col)); };

    std::string text;
    if (spec.ticked(kPopCol)) text += "POPULATION:\t" + cell(spec.value(kPopCol));
    for (const PreviewLine& line : kLines)
        if (spec.ticked(line.option)) text += std::string("\r") + line.label + cell(spec.value(line.option));

    const std::int32_t loci = spec.lociCount();
    for (std::int32_t k = 1; k <= loci && k <= kPreviewLoci + 1; ++k) {
        if (k > kPreviewLoci) {
            text += "\r\rOutput through first 25 Loci.";
            break;
        }
        const std::int32_t c = spec.alleleColumn(k, 0);
        const std::string n = std::to_string(k);
        // One append per cell, so that a cell beyond the table is met in order.
        text += "\rLocus-" + n + "-1:\t" + cell(c);
        text += "\t\tLocus-" + n + "-2:\t" + cell(checkedAdd(c, 1, RawDataSpec::caption(kFirstAllele)));
    }

    if (spec.ticked(kMissing))
        text += "\rMISSING DATA SYMBOL = " + form.cmbMissingData.text();
    else
        text += "\rMISSING DATA SYMBOL IS NOT ACTIVATED";

    if (spec.fileType() == FileType::Text) {
        text += "\rDELIMITING CHARACTER = ";
        text += form.cmbDelimit.text() == "Other" ? form.delimChar : form.cmbDelimit.text();
    }
    return text;
}

std::string unreadColumnsNote(std::int64_t unread, std::int32_t lastColumn) {
    if (unread <= 0) return {};
    return "The first individual's line has " + std::to_string(unread) +
           (unread == 1 ? " column" : " columns") + " after the last allele column (column " +
           std::to_string(lastColumn) + ") that " + (unread == 1 ? "is" : "are") +
           " not read. Please verify your 'Number of Loci' input specification, or use the # Columns After "
           "Allelic Data option.";
}

std::string halfTypedNote(const SpecForm& form, const RawTable& table) {
    if (!table.isMissingText("0")) return {};
    const RawDataSpec spec(form);
    const std::int32_t loci = spec.lociCount();
    // The columns once: each look-up reads the form's boxes anew.
    std::vector<std::int32_t> columns;
    columns.reserve(static_cast<std::size_t>(std::max(loci, 0)));
    for (std::int32_t k = 1; k <= loci; ++k) columns.push_back(spec.alleleColumn(k, 0));
    std::int64_t count = 0;
    std::int32_t firstRow = 0, firstColumn = 0;
    for (std::int32_t row = spec.firstDataRow(); row <= table.lastRow(); ++row)
        for (const std::int32_t c : columns) {
            const bool first = table.isMissing(row, c);
            if (first == table.isMissing(row, c + 1)) continue;
            if (count++ == 0) {
                firstRow = table.sourceRow(row);
                firstColumn = first ? c : c + 1;
            }
        }
    if (count == 0) return {};
    return "The table has " + std::to_string(count) + (count == 1 ? " genotype" : " genotypes") +
           " with one allele missing (0) and the other typed, " + (count == 1 ? "in" : "the first in") + " row " +
           std::to_string(firstRow) + ", column " + std::to_string(firstColumn) +
           ". If 0 is an allele in the table, enter the table's own missing code as the 'Missing Data Symbol' "
           "(item 'Other'), which keeps the 0 as an allele.";
}

}  // namespace moltra
