#pragma once
// What the COLONY v1.2 and v2.0 writers share beyond the sibship frame: the
// known-parent and sex columns, the offspring count, the allele frequencies
// over all data rows pooled into one population with their number form, and
// the genotype pairs. Both writers take their rows in table order, each data
// row once, tested with the frame's RowFilter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/output_file.h"
#include "core/raw_table.h"
#include "writers/sibship/sibship_frame.h"

namespace moltra {
class Session;
namespace common {
class MissingCodeRanks;
}
}

namespace moltra::sibship {

// The columns COLONY takes: with the heading, population and identifier
// ones, the cohort, sex and known-parent columns.
inline constexpr unsigned kColumns = RawColumns::kCohorts | RawColumns::kSex | RawColumns::kParents;

// The column the identifier box names, ticked or not, for finding known
// parents by identifier; nothing when the box names no column of the table
// (it may hold anything while its option is off).
std::optional<std::int32_t> identifierColumn(Session& session, const RawColumns& layout);

// The number of offspring: the data rows the filter takes with a population
// or cohort choice, else every data row.
std::int32_t offspringCount(const RawColumns& layout, const sibship::RowFilter& filter);

// Sets alleleFreq's population 1 to the frequencies over every data row,
// whatever the user chose: the population runs are one run over the table
// during the call and get their value back. Runs alleleCount first.
void poolAlleleFrequencies(Session& session);

// alleleNum of loci 1..L, separated by one blank.
std::string alleleCountLine(Session& session, std::int32_t loci);
// Per locus the allele line (the listed alleles as their texts stand) and the
// frequency line (their pooled frequencies as sixDecimals), one blank
// between entries; a locus without listed alleles gets two empty lines. A
// locus `ranks` ranks lists its ranks in place of the texts.
void writeAlleleLines(Session& session, LineWriter& out, std::int32_t loci,
                      const common::MissingCodeRanks* ranks = nullptr);

// A frequency under the pattern "0.000000": at least one digit before the
// separator (the user's), exactly six after, rounded from the number's
// single-precision decimal form with halves to even.
std::string sixDecimals(float value);

// `value` once per locus, separated by one blank.
std::string perLocus(std::string_view value, std::int32_t loci);

// The first n characters of the base file name, between double quotes,
// followed by `tail` inside the quotes.
std::string quotedBaseName(Session& session, std::size_t n, std::string_view tail = {});

// For each locus, `missingPair` when either allele cell equals the missing
// code or is null, else a blank, allele 1, a blank and allele 2 (their ranks
// at the loci `ranks` ranks).
void appendGenotype(std::string& out, const RawTable& table, const RawColumns& layout, std::int32_t row,
                    std::string_view missingPair, common::MissingCodeRanks* ranks = nullptr);

}  // namespace moltra::sibship
