#pragma once
// What the parentage frequency and progeny-array writers (PROBMAX3,
// FAMSPHERE, FAMOZ, PARENTE, GIMLET, GERUD2, PEDAPP) share: genotype rows of
// raw alleles, allele copy counts over the whole table for the frequency
// files, fixed-decimal frequencies, and the numeric cohort and death check.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/output_file.h"
#include "core/per_text.h"
#include "core/raw_table.h"
#include "writers/common/genepop_layout.h"

namespace moltra {
class Session;
namespace common {
class MissingCodeRanks;
}
}  // namespace moltra

namespace moltra::parentage {

// The 2n allele cells of a row, locus by locus, first allele then second,
// each joined to the one before by a TAB; a missing allele becomes
// `whenMissing` on its own. With `leadingTab` a TAB also stands before the
// first allele.
// With `ranks` a present allele is written as ranks->code gives it.
void appendAlleleRow(std::string& out, const RawTable& table, const RawColumns& layout, std::int32_t row,
                     std::string_view whenMissing, bool leadingTab = false,
                     common::MissingCodeRanks* ranks = nullptr);

// True when a row has no allele cell holding the missing code, nor an
// empty database field, which holds no allele either.
bool allAllelesTyped(const RawTable& table, const RawColumns& layout, std::int32_t row);

// Allele copies of each locus over every data row, for frequency files:
// copies(k) counts the cells of the two allele columns that are typed (not
// the missing code; an empty database field is no copy either), hits(k, j)
// the cells whose text equals entry j of the locus's allele list, or else
// whose whole-number value equals that entry's ("0152" or "152.0" beside a
// listed "152"). A typed cell that is no listed allele (a letter) counts as
// a copy only, so that locus's frequencies add up to less than 1;
// listedFrequency leaves such cells out.
class AlleleCopies {
public:
    // Needs alleleCount first (alleleNum).
    AlleleCopies(Session& session, const RawColumns& layout);
    std::int64_t copies(std::int32_t locus) const { return copies_[static_cast<std::size_t>(locus)]; }
    std::int64_t hits(std::int32_t locus, std::int32_t position) const {
        return hits_[static_cast<std::size_t>(locus)][static_cast<std::size_t>(position)];
    }
    std::int32_t alleles(std::int32_t locus) const {
        return static_cast<std::int32_t>(hits_[static_cast<std::size_t>(locus)].size()) - 1;
    }
    // hits / copies in double precision; a division by zero copies stops the run.
    double frequency(std::int32_t locus, std::int32_t position) const;
    // The copies of the listed alleles of the locus.
    std::int64_t listedCopies(std::int32_t locus) const { return listedCopies_[static_cast<std::size_t>(locus)]; }
    // hits / listedCopies: the frequencies of a locus sum to 1, as programs
    // that check the sum need (FAMOZ, GERUD2); 0 for a locus without them.
    double listedFrequency(std::int32_t locus, std::int32_t position) const;

    // What a cell of the locus is: kNoCopy (missing code or null), 0 (typed
    // but not listed) or the position of the first list entry of its text.
    static constexpr std::int32_t kNoCopy = -1;
    std::int32_t position(std::int32_t locus, std::int32_t row, std::int32_t col);

private:
    const RawTable& table_;
    std::vector<std::int64_t> copies_;
    std::vector<std::vector<std::int64_t>> hits_;
    // Summed once: a frequency file divides by it for every allele.
    std::vector<std::int64_t> listedCopies_;
    PerLocusText<std::int32_t> position_;
    std::vector<std::unordered_map<std::string_view, std::int32_t>> listed_;
    std::vector<std::unordered_map<std::int32_t, std::int32_t>> wholes_;  // per locus: value -> first entry
};

// Tells the user of the loci (by their names) with no listed allele typed
// in any data row: their frequency lines list nothing, which `program`
// does not accept. Shows nothing when every locus has one.
void warnUntypedLoci(Session& session, const RawColumns& layout, const AlleleCopies& copies,
                     std::string_view program);

// A number under a mask of the form "0.000000": at least one digit before
// the decimal point, exactly `decimals` after it, the last
// one rounded half away from zero on the decimal digits.
std::string fixedDecimals(double value, int decimals);

// The numeric cohort and death check of the writers that give ages (PARENTE,
// GIMLET): the first filled cohort cell (neither empty, nor null, nor the
// blank mark "NULL") must read as a number, and so must the first filled
// death cell (neither empty nor null). On a refusal it shows the writer's
// message under "Non-Numeric Cohort/Birth Data" and returns false.
struct NumericCheckMessages {
    std::string cohort;
    std::string death;
};
bool numericCohortAndDeath(Session& session, const RawColumns& layout, const NumericCheckMessages& messages);

}  // namespace moltra::parentage
