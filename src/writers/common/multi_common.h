#pragma once
// What the multi-purpose writers (FSTAT, GENETIX, IDENTIX, ARLEQUIN, PHYLIP,
// MSA, SPAGEDI, MICROSAT, TFPGA, GDA) share beyond the GENEPOP layout
// (genepop_layout.h: the layout, locus names, labels): cut and padded names,
// the population-run cursor, the allele codes that are not GENEPOP's (typed
// pairs, repeat counts, allele index codes) and the real numbers written
// with decimal points.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/cut_names.h"
#include "core/per_text.h"
#include "core/raw_table.h"
#include "dataset/repeat_counts.h"
#include "writers/common/companion_table.h"
#include "writers/common/genepop_layout.h"

namespace moltra {
class Session;
struct PopulationRuns;
struct AlleleTable;
}  // namespace moltra

namespace moltra::common {

// The number of loci as the user typed it, for the formats that repeat it.
std::string lociAsTyped(Session& session);
// The number of data rows.
inline std::int32_t dataRowCount(const RawColumns& layout) {
    return layout.lastRow >= layout.firstRow ? layout.lastRow - layout.firstRow + 1 : 0;
}

// Text helpers for names (blanksToUnderscores is in genepop_layout.h).
// Widths count characters, each one byte of the Windows-1252 file written.
// The first n characters (all of a shorter text).
std::string_view firstChars(std::string_view text, std::size_t n);
// Exactly n characters: cut to the first n, or followed by blanks.
std::string fixedWidth(std::string_view text, std::size_t n);

// The generated label "Ind-" and the number in a field of n characters:
// past the width the label keeps as much of "Ind-" as leaves room for the
// number, so that labels stay distinct instead of running into what follows
// the field ("Ind-12", "In-1234567" at 10).
std::string generatedLabel(std::int64_t number, std::size_t n);

// The identifiers of the data rows cut to a field of n characters and kept
// distinct (CutNames), looked up by the identifier cell's text; with
// Blanks::Underscore each blank is "_" first. Without identifiers, none.
CutNames identifierCuts(const RawTable& table, const RawColumns& layout, std::size_t n, Blanks blanks);
// The same for the population names of the runs (popIDs 1..popNum).
CutNames populationCuts(const PopulationRuns& runs, std::size_t n, Blanks blanks);

// Walks the population runs alongside the data rows in table order: the run
// of each row is the current run, advanced by one when the row lies beyond
// the current run's last row.
class RunCursor {
public:
    explicit RunCursor(const PopulationRuns& runs) : runs_(runs) {}
    // Moves to the row's run; true when the row opens a run other than the first.
    bool enter(std::int32_t row);
    std::int32_t run() const { return run_; }
    const std::string& id() const;
    // The row is the last row of its run.
    bool atRunEnd(std::int32_t row) const;

private:
    const PopulationRuns& runs_;
    std::int32_t run_ = 1;
};

// One line of a population-names key (FSTAT, STRUCTURE): the run's
// identifier, two TABs and the run's number.
void keyLine(CompanionTable& key, const PopulationRuns& runs, std::int32_t run);

// The two alleles of a locus as two GENEPOP three-character codes, or
// `whenMissing` in place of both when either allele is missing.
constexpr GenotypeCode typedPair(std::string_view whenMissing) {
    return GenotypeCode{AlleleForm::Right3, "000", {}, whenMissing};
}
// The same with "000000" for a locus that lacks an allele (GENETIX,
// IDENTIX, NEESTIMATOR): one missing allele blanks the whole locus.
inline constexpr GenotypeCode kTypedGenotype = typedPair("000000");

// The numeric value of each distinct cell text, worked out once.
class CellNumbers {
public:
    explicit CellNumbers(const RawTable& table) : values_(table) {}
    // The value of a cell that reads as a number, else nothing.
    std::optional<double> value(std::int32_t row, std::int32_t col);

private:
    PerText<std::optional<double>> values_;
};

// Allele index codes: the position (from 1) of a cell's allele in its
// locus's allele list. A cell whose text is written otherwise than its
// entry ("0152" beside "152") finds the entry of the same whole-number value.
class AlleleIndex {
public:
    AlleleIndex(const RawTable& table, const AlleleTable& alleles, std::int32_t loci);
    // Nothing when the cell's allele is not in the list (not a number, or a
    // value the list lacks).
    std::optional<std::int32_t> index(std::int32_t locus, std::int32_t row, std::int32_t col);
    // The same for a cell of this table key (RawTable::key); inline, as the
    // writers of ranked loci ask it for every cell.
    std::optional<std::int32_t> indexOfKey(std::int32_t locus, std::uint32_t key) {
        const std::optional<std::int32_t>& whole = wholes_.ofKey(key, &wholeOf);
        if (!whole) return std::nullopt;
        const Direct& direct = direct_[static_cast<std::size_t>(locus)];
        if (!direct.positions.empty()) {
            const std::int64_t at = std::int64_t{*whole} - direct.first;
            if (at < 0 || at >= static_cast<std::int64_t>(direct.positions.size())) return std::nullopt;
            const std::int16_t position = direct.positions[static_cast<std::size_t>(at)];
            if (position == 0) return std::nullopt;
            return position;
        }
        return searched(locus, *whole);
    }

private:
    // The whole-number value of a cell text that reads as a number within
    // the 32-bit range (where no listed allele can lie beyond), else nothing.
    static std::optional<std::int32_t> wholeOf(std::string_view text);
    // The position of a whole value among a locus's entries by search.
    std::optional<std::int32_t> searched(std::int32_t locus, std::int32_t whole) const;

    const RawTable& table_;
    // The whole-number value of each distinct cell text, or nothing.
    PerText<std::optional<std::int32_t>> wholes_;
    // Per locus, the whole-number values of its entries in list order
    // (ascending); the entry's position is its index + 1.
    std::vector<std::vector<std::int32_t>> entries_;
    // Per locus whose entries span a short range of values, the position of
    // each value from the smallest on (0: none), found without a search.
    struct Direct {
        std::int32_t first = 0;
        std::vector<std::int16_t> positions;
    };
    std::vector<Direct> direct_;
};

// The loci a format of three characters per allele writes by rank. Such a
// format reads up to 999: at a locus with a larger allele the last three
// digits would make two alleles one ("1012" and "12" both "012"), so every
// allele of that locus is written as its rank in the locus's ascending list
// (1 for the smallest), which the programs' statistics read alike. So is a
// locus with an allele 0, whose code "000" these formats read as a missing
// allele. Loci whose alleles all fit keep their values.
//
// A format that writes a code of its own for each allele (PAPA's size
// codes) ranks the loci whose largest code would not fit; the notice then
// names the codes instead of the alleles.
struct ThreeDigitCodes {
    // "reads <noun>s of at most three digits ... an <noun> is larger than 999"
    std::string_view noun = "allele";
    // The code the format writes for the largest whole allele of a locus;
    // none: the allele itself.
    std::function<std::int64_t(std::int32_t locus, std::int64_t largestAllele)> largestCode;
    // The format writes an allele above 999 whole (NEWHYBRIDS, whose
    // alleles are numbers split at white space): only an allele 0 ranks a
    // locus.
    bool wholeAbove999 = false;
};

class RankedLoci {
public:
    // A ranked locus of more than 999 alleles has no three-digit code at
    // all: a RunFailure naming it.
    RankedLoci(const RawTable& table, const AlleleTable& alleles, std::int32_t loci, const ThreeDigitCodes& codes = {});
    bool any() const { return !loci_.empty(); }
    bool ranked(std::int32_t locus) const {
        return locus >= 0 && static_cast<std::size_t>(locus) < ranked_.size() && ranked_[static_cast<std::size_t>(locus)] != 0;
    }
    // The ranked loci in ascending order.
    const std::vector<std::int32_t>& loci() const { return loci_; }
    // The largest code written: the largest allele of a locus written as it
    // is, the number of alleles of a ranked one; `unranked` when no locus is
    // ranked.
    std::int64_t largestCode(std::int64_t unranked) const { return any() ? largestCode_ : unranked; }
    // The rank of a cell's allele at a ranked locus; nothing when it is not
    // among the listed alleles (not a number).
    std::optional<std::int32_t> rank(std::int32_t locus, std::int32_t row, std::int32_t col) {
        return index_ ? index_->index(locus, row, col) : std::nullopt;
    }
    // The same for a cell of this table key (RawTable::key).
    std::optional<std::int32_t> rankOfKey(std::int32_t locus, std::uint32_t key) {
        return index_ ? index_->indexOfKey(locus, key) : std::nullopt;
    }
    // Tells the user which loci `program` gets by rank, by their names
    // (names[L - 1]); nothing when none.
    void tell(Session& session, std::string_view program, const std::vector<std::string>& names) const;

private:
    std::vector<std::uint8_t> ranked_;
    std::vector<std::int32_t> loci_;
    // Ranked for an allele above 999, and for an allele 0.
    std::vector<std::int32_t> wideLoci_, zeroLoci_;
    std::int64_t largestCode_ = 0;
    std::string noun_;
    // Only when a locus is ranked: millions of loci written as they are
    // need no index.
    std::optional<AlleleIndex> index_;
};

// A format that writes each allele as it is and a missing one as a number of
// its own ("0" in CERVUS) reads a typed allele of that number as missing
// too: every allele of a locus that holds one is written as its rank in the
// locus's ascending list (1 for the smallest), as the three-digit formats
// write theirs, and the user is told which loci. A missing code that is not
// a number ("?") ranks no locus.
class MissingCodeRanks {
public:
    // `alleles`: the run's allele lists (dataset::runAlleles).
    MissingCodeRanks(const RawTable& table, const AlleleTable& alleles, const RawColumns& layout,
                     std::string_view missingCode);
    bool any() const { return !loci_.empty(); }
    bool ranked(std::int32_t locus) const {
        return static_cast<std::size_t>(locus) < ranked_.size() && ranked_[static_cast<std::size_t>(locus)];
    }
    // The code of the allele cell (row, col): the rank of a present allele
    // at a ranked locus, else `code`, the format's own. Valid as long as the
    // ranks are.
    std::string_view code(std::int32_t row, std::int32_t col, std::string_view code) {
        if (loci_.empty() || col < firstAllele_) return code;
        const std::int32_t locus = (col - firstAllele_) / 2 + 1;
        if (static_cast<std::size_t>(locus) >= ranked_.size() || !ranked_[static_cast<std::size_t>(locus)])
            return code;
        return rankText(row, col, locus, code);
    }
    // Tells the user which loci `program` gets by rank, by their names
    // (names[L - 1]); nothing when none.
    void tell(Session& session, std::string_view program, const std::vector<std::string>& names) const;

private:
    std::string_view rankText(std::int32_t row, std::int32_t col, std::int32_t locus, std::string_view code);

    const RawTable& table_;
    std::string missingValue_;  // the missing code's whole number
    std::int32_t firstAllele_ = 0;
    std::vector<std::uint8_t> ranked_;
    std::vector<std::int32_t> loci_;
    std::vector<std::string> rankTexts_;  // "1", "2", ... by rank
    std::optional<AlleleIndex> index_;
};

// The notice of the writers that rank no codes themselves: the ranked loci
// of the run's allele lists (dataset::runAlleles), told as RankedLoci::tell.
void tellRankedLoci(Session& session, const AlleleTable& alleles, const RawColumns& layout, std::string_view program,
                    const std::vector<std::string>& names);

// SPAGEDI's repeat codes: the repeat count of an allele's whole-number value
// (dataset::RepeatCounts) plus one in three digits ("001" for the smallest
// allele).
class RepeatCodes {
public:
    RepeatCodes(const RawTable& table, const AlleleTable& alleles, std::int32_t loci);
    // A present allele that is not a number, that lies below the smallest
    // allele, or whose code needs more than three digits, is a RunFailure
    // naming the row and the locus.
    void append(std::string& out, std::int32_t locus, std::int32_t row, std::int32_t col);

private:
    const RawTable& table_;
    dataset::RepeatCounts counts_;
};

// A single-precision number in its shortest form: 0.25, 0.3333333, 1, 0.
std::string singleText(float value);

// singleText worked out once per distinct value: a frequency table repeats
// a few fractions over and over.
class SingleTexts {
public:
    const std::string& of(float value);

private:
    std::unordered_map<std::uint32_t, std::string> texts_;
};

// A number cell under the pattern "#.##########", always with an integer
// digit: a decimal point, at most ten decimals without
// trailing zeros: 12 -> "12.", 0.5 -> "0.5", 3.25 -> "3.25", -0.5 ->
// "-0.5", and 0 (or what rounds to it) -> "0". A cell that is not a number
// is returned unchanged.
std::string coordinateText(std::string_view cell);


}  // namespace moltra::common
