#pragma once
// The raw-data settings as every writer reads them, converted once at the
// start of its call: the loci and data rows, the allele columns, and the
// column of each ticked option it takes.
//
// A box is read only when its option is ticked, since an unticked box may
// hold anything; its column then stays 0. A ticked box that holds no number
// is a RunFailure naming the option, so a writer names the optional columns
// it takes beyond the heading, population and identifier ones, which every
// writer takes:
//
//   const RawColumns columns = session.columns(RawColumns::kCohorts | RawColumns::kSex);
#include <cstdint>
#include <string>

#include "core/raw_data_spec.h"

namespace moltra {

struct RawColumns {
    // The optional columns a writer may take, read in this order after the
    // heading, population and identifier ones.
    enum Extra : unsigned {
        kCohorts = 1,
        kDeaths = 2,
        kSex = 4,
        kParents = 8,   // both known-parent columns
        kSpatial = 16,  // both spatial columns
        kSamples = 32,
        kStrata = 64,
        kGroups = 128,
    };

    std::int32_t loci = 0;
    std::int32_t firstRow = 0;     // the first data row
    std::int32_t lastRow = 0;      // the table's last row
    std::int32_t firstAllele = 0;  // column of the first allele of locus 1
    bool hasHeadings = false;      // option 1
    std::int32_t headingRow = 0;
    bool hasPopulations = false;  // option 3
    std::int32_t popColumn = 0;
    bool hasIdentifiers = false;  // option 4
    std::int32_t idColumn = 0;
    bool hasCohorts = false;  // option 5, with kCohorts
    std::int32_t cohortColumn = 0;
    bool hasDeaths = false;  // option 6, with kDeaths
    std::int32_t deathColumn = 0;
    bool hasSex = false;  // option 7, with kSex
    std::int32_t sexColumn = 0;
    bool hasParent1 = false;  // option 8, with kParents
    std::int32_t parent1Column = 0;
    bool hasParent2 = false;  // option 9, with kParents
    std::int32_t parent2Column = 0;
    bool hasSpatial1 = false;  // option 10, with kSpatial
    std::int32_t spatial1Column = 0;
    bool hasSpatial2 = false;  // option 11, with kSpatial
    std::int32_t spatial2Column = 0;
    bool hasSamples = false;  // option 15, with kSamples
    std::int32_t sampleColumn = 0;
    bool hasStrata = false;  // option 16, with kStrata
    std::int32_t strataColumn = 0;
    bool hasGroups = false;  // option 17, with kGroups
    std::int32_t groupColumn = 0;

    // The settings over a table whose last row is lastRow.
    static RawColumns read(const RawDataSpec& spec, std::int32_t lastRow, unsigned extras = 0);

    // Column of the first allele of locus 1..loci (read() has refused
    // settings whose last allele column is beyond the integers).
    std::int32_t alleleColumn(std::int32_t locus) const { return firstAllele + 2 * (locus - 1); }
    // The row's place among the data rows, the first data row being 1.
    std::int64_t rowNumber(std::int32_t row) const { return static_cast<std::int64_t>(row) - firstRow + 1; }
    // The label of a row without an identifier: "Ind-" and its row number.
    std::string indLabel(std::int32_t row) const { return "Ind-" + std::to_string(rowNumber(row)); }
};

}  // namespace moltra
