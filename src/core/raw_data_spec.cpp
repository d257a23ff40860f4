#include "core/raw_data_spec.h"

#include <array>

#include "core/numbers.h"

namespace moltra {

namespace {
constexpr std::array<std::string_view, kOptionCount> kCaptions = {
    "Number of Loci",
    "Row Containing Column Headings",
    "Row Data Begins On",
    "Population Identifier Column",
    "Individual Identifier Column",
    "Column Containing Cohort/Birth",
    "Column Containing Death",
    "Column Containing Sex",
    "Column Containing Known Parent 1",
    "Column Containing Known Parent 2",
    "Column Containing Spatial Data 1",
    "Column Containing Spatial Data 2",
    "Column Containing First Allele",
    "# Columns After Allelic Data",
    "Missing Data Symbol",
    "Column Containing Sample Number",
    "Column Containing Multi-Strata Data",
    "Column Containing Group Data",
};
}  // namespace

std::string_view RawDataSpec::caption(int option) {
    return option >= 0 && option < kOptionCount ? kCaptions[static_cast<std::size_t>(option)] : std::string_view{};
}

std::int32_t RawDataSpec::value(int option) const {
    return wholeNumber(source_->optionText(option), caption(option));
}

std::int32_t RawDataSpec::alleleColumn(std::int32_t locus, int which) const {
    return checkedAdd(firstAlleleColumn(), checkedAdd(checkedMul(2, locus - 1), which));
}

std::int32_t RawDataSpec::colCount() const {
    std::int32_t n = checkedAdd(checkedAdd(firstAlleleColumn(), -1), checkedMul(2, lociCount()));
    if (ticked(kAddCols)) n = checkedAdd(n, value(kAddCols));
    return n;
}

}  // namespace moltra
