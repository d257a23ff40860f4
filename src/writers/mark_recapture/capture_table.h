#pragma once
// The capture table of the mark-recapture writers: the data rows of the
// chosen populations taken in the chosen sampling occasions, grouped by
// individual (individuals in order of their first such row), each
// individual's records in occasion order, at most one per occasion.
//
// The records are the raw rows themselves, held by row number: the writers
// that build the table do not change the raw table while they read it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/raw_columns.h"
#include "session/tables.h"

namespace moltra {
class RawTable;
class Session;
}

namespace moltra::mark_recapture {

struct CaptureTable {
    // Raw row and occasion index (0-based, into the occasion list) of each
    // record, records in table order.
    std::vector<std::int32_t> rows;
    std::vector<std::int32_t> occasion;
    // Individual k (1-based) owns the records first[k-1] .. first[k]-1; its
    // identifier is rawIDs[k] (entry 0 unused).
    std::vector<std::int32_t> first{0};
    std::vector<std::string> rawIDs{std::string()};

    std::int32_t sampleRows() const { return static_cast<std::int32_t>(rows.size()); }
    std::int32_t aliasMax() const { return static_cast<std::int32_t>(rawIDs.size()) - 1; }
    // The raw row of individual k's first record (its earliest occasion).
    std::int32_t firstRow(std::int32_t k) const { return rows[static_cast<std::size_t>(first[static_cast<std::size_t>(k - 1)])]; }
};

// sampleList: the distinct values of the sample-number column over every
// data row, in order of first appearance; cells that hold nothing are passed
// over, the empty text is a value.
ValueList getSamples(Session& session, const RawColumns& layout);

// Builds the capture table from the chosen populations and the occasions in
// their time order, over the population, identifier and sample columns,
// which the writers have refused to go without.
CaptureTable sampleSort(Session& session, const RawColumns& layout, const std::vector<std::string>& populations,
                        const std::vector<std::string>& occasions);

// The distinct values of column `col` over the capture table's records, in
// order of first appearance (groupList with the group column, msList with
// the multi-strata column).
ValueList captureValues(const RawTable& table, const CaptureTable& capture, std::int32_t col);

// "A" for 1 up to "Z" for 26; any other number leaves the letter as it is.
void getLetter(std::int32_t number, std::string& letter);

// What MARK and M-SURGE ask and build before writing: the column options,
// the covariates, the population and sample-order choices, the capture
// table and its lists.
struct CaptureRun {
    std::int32_t msCol = 0;
    std::int32_t groupCol = 0;
    std::int32_t deathCol = 0;
    std::int32_t covCount = -1;              // covariates minus 1
    std::vector<std::string> covNames;       // txtName of each covariate row
    std::vector<std::string> covColumnTexts; // txtCol of each covariate row
    std::vector<std::int32_t> covColumns;
    std::vector<std::string> occasions;      // the chosen samples, earliest first
    CaptureTable capture;
    ValueList groups;                        // empty without a group column
    ValueList strata;                        // empty without a multi-strata column

    // 1-based position of the record's stratum cell in the strata list; 0
    // when the cell holds no listed value.
    std::int32_t stratum(const RawTable& table, std::int32_t row) const;
    // A record of the individual carries a death entry: a cell holding a
    // value other than "0" and the empty text.
    bool deathMark(const RawTable& table, std::int32_t individual) const;
    // The group cell of the individual's first record equals group g.
    bool inGroup(const RawTable& table, std::int32_t individual, std::int32_t g) const;
    // " 1" (" -1" with a death mark) without groups; with groups that field
    // for the individual's group and " 0" for each other group.
    std::string groupFields(const RawTable& table, std::int32_t individual) const;
};

// Runs the shared questions and builds the capture table; `program` names
// the choosers ("MARK", "M-SURGE"). Nothing, after a message and with the
// covariate dialog unloaded, when the writer cannot code the strata: an
// occasion record without a stratum value, or, with `maxStrata` above 0,
// more strata than that.
std::optional<CaptureRun> prepareCapture(Session& session, const RawColumns& layout, const std::string& program,
                                         std::int32_t maxStrata);

// The raw-data columns MARK and M-SURGE take beyond the common ones.
inline constexpr unsigned kCaptureColumns =
    RawColumns::kSamples | RawColumns::kStrata | RawColumns::kGroups | RawColumns::kDeaths;

// Unloads the covariate dialog at the end of a writer.
void unloadCovariateDialog(Session& session);

}  // namespace moltra::mark_recapture
