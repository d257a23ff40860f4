#pragma once
// What PROBMAX3 and FAMSPHERE share: the parent/offspring answer and its two
// guards, and the rows that become female, male and progeny records. Both
// write every female record, then every male record, then every progeny
// record, each pass a walk over the taking-part rows in table order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "session/run_state.h"
#include "writers/parentage/parent_offspring_selection.h"

namespace moltra {
class Session;
namespace common {
class MissingCodeRanks;
}
}  // namespace moltra

namespace moltra::parentage {

// Parents only need a sex column; parents and offspring a cohort column
// too. A guard that fires shows its message under "Input Error" and the
// writer writes nothing.
struct RecordGuards {
    std::string noSexColumn;
    std::string noCohortOrSexColumn;
};
bool passesGuards(Session& session, const RawColumns& layout, ParentOffspring records, const RecordGuards& guards);

// The record tests over the picks the selection steps left (built after
// them). Parents only: a taking-part row with a female (male) code; parents
// and offspring: a parent-cohort row with such a code, and an offspring row
// whatever its sex, once per "Offspring" item equal to its cohort.
class RecordRows {
public:
    RecordRows(Session& session, const RawColumns& layout, ParentOffspring records,
               const std::vector<std::string>& populations, const dataset::SexCodes& sexes,
               const parentage::CohortLists& cohorts);
    ~RecordRows();

    const RawColumns& layout() const { return rows_.layout(); }
    bool female(std::int32_t row) const { return parent(row) && rows_.isFemale(row); }
    bool male(std::int32_t row) const { return parent(row) && rows_.isMale(row); }
    int progeny(std::int32_t row) const;

    // The record passes: every female record numbered from 1, then every
    // male record numbered from firstMale + 1, each in row order.
    template <class Write>
    void eachParent(long long firstMale, Write write) const {
        const RawColumns& l = layout();
        long long n = 0;
        for (std::int32_t r = l.firstRow; r <= l.lastRow; ++r)
            if (female(r)) write(r, ++n);
        n = firstMale;
        for (std::int32_t r = l.firstRow; r <= l.lastRow; ++r)
            if (male(r)) write(r, ++n);
    }
    // Every progeny record in row order, numbered from 1.
    template <class Write>
    void eachProgeny(Write write) const {
        const RawColumns& l = layout();
        long long n = 0;
        for (std::int32_t r = l.firstRow; r <= l.lastRow; ++r)
            for (int k = progeny(r); k > 0; --k) write(r, ++n);
    }

    // The genotype field: the 2n alleles joined by TAB, `whenMissing` for a
    // missing one. A locus with a typed allele of that value is written by
    // rank (common::MissingCodeRanks).
    void appendGenotype(std::string& out, std::int32_t row, std::string_view whenMissing = "0") const;
    // Tells the user which loci `program` got by rank; nothing when none.
    void tellRanks(std::string_view program) const;

private:
    bool parent(std::int32_t row) const;

    Session& session_;
    ParentOffspring records_;
    parentage::RowClasses rows_;
    // Made for the missing code of the first genotype written.
    mutable std::unique_ptr<common::MissingCodeRanks> ranks_;
};

}  // namespace moltra::parentage
