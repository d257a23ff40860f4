#pragma once
// Allele codes shared by many writers.
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/raw_table.h"

namespace moltra {

// The text a writer puts down for an allele cell. The allele lists take
// "150.0" and "150" for one allele (one entry per whole-number value), so
// every file codes a numeric cell by its whole-number value, halves to even
// ("150.0" -> "150", "150.5" -> "150", " 7" -> "7", "1.5E2" -> "150"),
// before any padding or cutting. Whole numbers written with digits only
// ("0152", "-9") and texts that are not numbers stand as they are.
//
// Holds a recoded value itself: use it within the expression that reads it
// (append it, pass it on), never keep a string_view of a temporary one.
class AlleleText {
public:
    explicit AlleleText(std::string_view text);
    operator std::string_view() const { return own_ ? std::string_view(buffer_, size_) : text_; }
    std::string_view view() const { return *this; }

private:
    std::string_view text_;
    char buffer_[12] = {};
    std::uint8_t size_ = 0;
    bool own_ = false;
};

// The whole-number value of a numeric text, halves to even, as the allele
// lists take it; nothing for a text that is not a number or lies beyond the
// 32-bit range (where no list holds a value either).
std::optional<std::int32_t> wholeAlleleValue(std::string_view text);

// The allele text of one cell (missing or not).
inline AlleleText alleleText(const RawTable& table, std::int32_t row, std::int32_t col) {
    return AlleleText(table.text(row, col));
}

// The last three characters of "000" followed by the text: "7" -> "007",
// "1234" -> "234", "" -> "000", "A" -> "00A".
void appendRight3(std::string& out, std::string_view allele);

// Leading zeros up to three characters; a longer text whole: "7" -> "007",
// "1234" -> "1234".
void appendAtLeast3(std::string& out, std::string_view allele);

// Three characters as appendRight3 writes them, except that a whole number
// of four or more digits stays whole ("1012", not "012", which would read as
// the allele 12): for formats that separate alleles by white space.
void appendRight3OrWhole(std::string& out, std::string_view allele);

// The allele cell's text as alleleText codes it, or `whenMissing` when it
// holds the missing code.
inline AlleleText alleleOr(const RawTable& table, std::int32_t row, std::int32_t col,
                           std::string_view whenMissing) {
    return AlleleText(table.isMissing(row, col) ? whenMissing : table.text(row, col));
}

// The six-character GENEPOP genotype code of the two allele cells of a
// locus: a missing allele is "000", both missing "000000".
void appendGenepopGenotype(std::string& out, const RawTable& table, std::int32_t row, std::int32_t col1);

// How a writer sets down an allele's text (after AlleleText's recoding).
enum class AlleleForm {
    AsIs,           // the text itself
    Right3,         // appendRight3
    AtLeast3,       // appendAtLeast3
    Right3OrWhole,  // appendRight3OrWhole
};

// Appends the allele text in the form.
void appendAllele(std::string& out, std::string_view allele, AlleleForm form);

// The code of every allele cell of a table in one form, worked out once per
// distinct cell text: a genotype table repeats a few allele texts millions
// of times, and comparing each cell with the missing code, recoding its
// number and padding it cost more than the rest of a writer together.
// A code is the form of alleleOr(table, row, col, whenMissing), or of
// alleleText when no stand-in is given; the table's missing code must not
// change while the codes live. The views handed out stay valid as long as
// the codes do.
class AlleleCodes {
public:
    struct Code {
        std::string_view text;
        bool missing;  // the cell holds the missing code (RawTable::isMissing)
    };
    AlleleCodes(const RawTable& table, AlleleForm form, std::optional<std::string_view> whenMissing);

    Code of(std::int32_t row, std::int32_t col) {
        const Entry& e = entry(table_.key(row, col));
        return {std::string_view(e.data, e.size), e.missing};
    }
    std::string_view text(std::int32_t row, std::int32_t col) { return of(row, col).text; }

    // For writers that put down whole rows of codes at a time: the codes of
    // a table key, each short one in a slot of kSlot bytes (the code, then
    // zeros), so that it is copied with one fixed-size move.
    static constexpr std::size_t kSlot = 16;
    struct Entry {
        const char* data = nullptr;  // none until the key's code is known
        std::uint32_t size = 0;
        bool missing = false;
    };
    const Entry& entry(std::uint32_t key) {
        if (key < entries_.size() && entries_[key].data) return entries_[key];
        return learn(key);
    }
    // The keys of `count` cells of a row from column `first` on, each code
    // worked out: the entries stay where they are until another key is met.
    void rowKeys(std::int32_t row, std::int32_t first, std::int32_t count, std::vector<std::uint32_t>& keys);
    // The entries by key, valid until another key is met.
    const Entry* entries() const { return entries_.data(); }
    // An entry of a code of the caller's own (not a missing one), held as
    // long as these codes are.
    Entry keep(std::string code);
    // The longest code worked out so far.
    std::size_t longest() const { return longest_; }
    // Copies the code to `at`, which has room for max(its size, kSlot)
    // bytes; returns the end of the code.
    static char* put(char* at, const Entry& e) {
        if (e.size <= kSlot)
            std::memcpy(at, e.data, kSlot);
        else
            std::memcpy(at, e.data, e.size);
        return at + e.size;
    }

private:
    const Entry& learn(std::uint32_t key);
    const RawTable& table_;
    AlleleForm form_;
    std::optional<std::string> whenMissing_;
    // Neither moves a code once stored, so views and entries stay valid.
    std::deque<std::array<char, kSlot>> slots_;
    std::deque<std::string> longCodes_;
    std::vector<Entry> entries_;  // by table key
    std::size_t longest_ = 0;
};

}  // namespace moltra
