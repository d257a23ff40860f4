#pragma once
// What the sibship writers (PRT, KINALYZER, KINGROUP, PEDIGREE, PARENTAGE,
// COLONY) share: the population and cohort choosers with what they leave
// for later writers, the row filter and the two row orders, the names that
// identify loci and columns, and Windows-1252 text for their files. They
// take the cohort column beyond the columns every writer reads.
//
// A writer opens its own files (each at its own step, between the choosers
// where its format says so), then:
//
//   const RawColumns layout = session.columns(RawColumns::kCohorts);
//   const sibship::RowFilter filter = sibship::chooseRows(session, layout, "KINALYZER");
//   for (const sibship::Block& block : filter.blocks())   // by chosen population, in the order chosen
//       for (std::int32_t row : block.rows) ...
//   // or, for writers that keep table order (PARENTAGE, COLONY):
//   for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row)
//       if (filter.passes(row)) ...
//
// A writer that creates a file between the two choosers (PRT), or gives
// them other captions, calls choosePopulations and chooseCohorts itself and
// builds the RowFilter from what they return.
//
// Every comparison of a cell with a chosen value is exact text equality
// (case counts, nothing trimmed); a cohort cell also matches the number the
// cohort chooser showed for it ("2000.0" under "2000", dataset::CohortItems).
// A row or column outside the table is a RunFailure from the table itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/allele_codes.h"
#include "core/raw_table.h"
#include "core/text_hash.h"
#include "dataset/cohort_match.h"
#include "writers/common/genepop_layout.h"
#include "core/raw_columns.h"

namespace moltra {
class Session;
namespace common {
class MissingCodeRanks;
}
}

namespace moltra::sibship {

// Population chooser: runs popCount, shows "Populations" / "Use" /
// "Select Populations" under `caption` offering popIDs 1..popNum, and
// returns the chosen list in the order the user filled it.
std::vector<std::string> choosePopulations(Session& session, const std::string& caption);

// The written rows of one chosen population (or of the whole table when
// the data carry no population column), in table order.
struct Block {
    std::string population;  // the chosen population; empty without option 3
    std::vector<std::int32_t> rows;
};

// Which data rows a writer takes: those of a chosen population (option 3)
// whose cohort was chosen (option 5). Without a list (std::nullopt, or an
// empty vector with option 3 off) that test lets every row through.
class RowFilter {
public:
    RowFilter(const RawTable& table, const RawColumns& layout, const std::vector<std::string>& populations,
              std::optional<dataset::CohortItems> cohorts);

    bool populationPicked(std::int32_t row) const;
    bool cohortPicked(std::int32_t row) const;
    bool passes(std::int32_t row) const { return populationPicked(row) && cohortPicked(row); }

    // The frame's order: one block per chosen population, in the order of
    // the chosen list, each holding that population's passing rows in table
    // order (a population chosen twice gets its rows twice). Without option
    // 3 one block holds every passing row. Each row is written at most once
    // per block, however many chosen cohorts spell its value. Gathered in
    // one pass over the table.
    std::vector<Block> blocks() const;

private:
    const RawTable& table_;
    RawColumns layout_;
    std::vector<std::string> populations_;
    TextSet chosen_;
    std::optional<dataset::CohortItems> cohorts_;
};

// Both choosers with the frame's captions, "Population Selection for " and
// "Cohort Selection for " followed by the program's name, each when its
// option is ticked, and the filter of what the user chose. For writers
// that create no file between the two choosers.
RowFilter chooseRows(Session& session, const RawColumns& layout, std::string_view program);

// Locus names (a heading cell as it stands, blanks kept, or "Locus-" and
// the number) are common::locusNames(session, layout, common::Blanks::Keep).
// The heading of a column: its cell in the heading row with option 1, else
// `otherwise`.
std::string columnHeading(const RawTable& table, const RawColumns& layout, std::int32_t col, std::string_view otherwise);

// The genotype of a locus (allele cells col1 and col1 + 1 of the row): the
// two cell texts with `separator` between them. A missing allele is
// written as `missing` (text in the file's code page, such as "-1"); with
// WholeLocus one missing allele makes the locus `missing` twice.
enum class Missing { EachAllele, WholeLocus };
// `codes` are the table's allele texts as they are (AlleleForm::AsIs, no
// stand-in); with `ranks` a present allele is written as ranks->code gives it.
void appendGenotype(std::string& line, AlleleCodes& codes, std::int32_t row, std::int32_t col1, char separator,
                    std::string_view missing, Missing how = Missing::EachAllele,
                    common::MissingCodeRanks* ranks = nullptr);

// Appends text from the table or the program to a line; the LineWriter that
// writes the line turns it into the files' Windows-1252.
void appendText(std::string& line, std::string_view text);

}  // namespace moltra::sibship
