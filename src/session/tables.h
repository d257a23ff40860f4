#pragma once
// The tables that the preparation procedures derive from the raw table and
// that every writer of a run reads: population runs, allele lists, cohort
// lists and value lists. They live in the session (`session.data`) until a
// procedure rebuilds them; nothing resets them between writers, so each
// writer rebuilds what it needs first. The allele lists are the one table a
// writer never builds: dataset::runAlleles builds them from every data row
// once per run and again when the rows move, and every writer reads them
// from there. What a writer chooses (populations, sex codes, cohorts) goes
// from its chooser to its code as a value.
//
// Index conventions follow the names the writers use: entry 0 of every
// per-run, per-locus or per-cohort array is unused, entries run from 1.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace moltra {

// The texts of entries 1..count of a list indexed from 1 (fewer when the
// list is shorter), as a list box offers them; `text` reads an entry's text.
template <class Entry, class Text = std::identity>
std::vector<std::string> entriesUpTo(const std::vector<Entry>& list, std::int32_t count, Text text = {}) {
    std::vector<std::string> texts;
    for (std::int32_t k = 1; k <= count && static_cast<std::size_t>(k) < list.size(); ++k)
        texts.emplace_back(std::invoke(text, list[static_cast<std::size_t>(k)]));
    return texts;
}

// Runs of consecutive data rows with equal population value (popCount), or
// the distinct populations in order of first appearance (popSort). A
// writer's own pick of populations is its own, never kept here.
struct PopulationRuns {
    std::int32_t popNum = 0;
    std::vector<std::string> popIDs;
    std::vector<std::int32_t> popStart;
    std::vector<std::int32_t> popEnd;
};

// alleleFreq(run, locus, position) in single precision; every index from 0.
class FrequencyTable {
public:
    void reset(std::int32_t runs, std::int32_t loci, std::int32_t positions);
    // 0 outside the table, as for an allele a run does not carry.
    float operator()(std::int32_t run, std::int32_t locus, std::int32_t position) const;
    void set(std::int32_t run, std::int32_t locus, std::int32_t position, float value);
    std::int32_t runs() const { return runs_; }
    std::int32_t loci() const { return loci_; }
    std::int32_t positions() const { return positions_; }

private:
    std::size_t offset(std::int32_t run, std::int32_t locus, std::int32_t position) const;
    std::int32_t runs_ = 0, loci_ = 0, positions_ = 0;
    std::vector<float> values_;
};

// Lists of allele texts, list k from 0, positions from 1; position 0 and
// every position after a list's last text read as the empty text. A table
// of one individual and ten million loci has ten million short lists: each
// list its own vector of strings cost hundreds of bytes, so the texts of all
// lists stand in one array of text numbers, each distinct text held once,
// with one start per list. Built once by a Builder and never changed, so
// copies share their texts.
class AlleleLists {
public:
    class Builder;

    // The number of lists (0 when none were built).
    std::size_t size() const { return data_ ? data_->starts.size() - 1 : 0; }
    bool empty() const { return size() == 0; }
    // The positions 1..count(list) of a list up to its last text; 0 beyond
    // the lists.
    std::int32_t count(std::int32_t list) const {
        if (list < 0 || static_cast<std::size_t>(list) >= size()) return 0;
        const auto l = static_cast<std::size_t>(list);
        return static_cast<std::int32_t>(data_->starts[l + 1] - data_->starts[l]);
    }
    // The text at a position, or the empty text outside the list.
    const std::string& at(std::int32_t list, std::int32_t position) const {
        if (position < 1 || position > count(list)) return emptyText();
        const std::uint32_t i = data_->starts[static_cast<std::size_t>(list)] + static_cast<std::uint32_t>(position - 1);
        return data_->texts[data_->entries[i]];
    }
    // Positions 1..count(list).
    std::vector<std::string> texts(std::int32_t list) const;

    friend bool operator==(const AlleleLists& a, const AlleleLists& b);

private:
    static const std::string& emptyText();
    struct Data {
        std::deque<std::string> texts;       // by text number; 0 is the empty text
        std::vector<std::uint32_t> entries;  // text numbers, list after list
        std::vector<std::uint32_t> starts;   // list k: entries[starts[k] .. starts[k + 1])
    };
    std::shared_ptr<const Data> data_;
};

// Lists one after another: the texts of a list, then endList(), for every
// list from 0.
class AlleleLists::Builder {
public:
    // Room for `lists` lists of `entries` texts in all, where known.
    explicit Builder(std::size_t lists = 0, std::size_t entries = 0);
    // The number of a text, the same for equal texts; 0 for the empty text.
    std::uint32_t textNumber(std::string_view text);
    // Appends a text (by its number) to the list being built.
    void add(std::uint32_t number);
    void add(std::string_view text) { add(textNumber(text)); }
    // Closes the list being built (empty positions at its end dropped).
    void endList();
    AlleleLists finish();

private:
    std::shared_ptr<Data> data_;
    std::unordered_map<std::string_view, std::uint32_t> numbers_;
};

struct AlleleTable {
    // alleleList(L, a): locus L from 1, position a from 1, the allele's text
    // as first met. Every list ends with an empty position, and locus 0 and
    // position 0 are empty. Read through allele().
    AlleleLists alleleList;
    // The twin some writers rebuild together with alleleList.
    AlleleLists alleleShadow;
    // Repeat motif length per locus (index 0 unused), a whole number >= 1.
    std::vector<std::int32_t> repeatSize;
    std::vector<std::int32_t> alleleNum;
    std::int32_t maxAlleles = 0;
    std::int32_t maxAllele = 0;
    FrequencyTable alleleFreq;

    // The sizes the user accepted in the repeat-motif dialog during the
    // current run (index = locus); empty when none were accepted. A later
    // alleleOrder in the same run keeps them; beginRun() forgets them.
    std::vector<std::int32_t> acceptedRepeatSize;

    // What the lists were built from (dataset::runAlleles): the table's row
    // order, its missing code and the allele columns and data rows; empty
    // until built, and again after beginRun().
    struct Source {
        std::uint64_t rowOrder = 0;
        std::string missingCode;
        std::int32_t loci = 0, firstAllele = 0, firstRow = 0, lastRow = 0;
        friend bool operator==(const Source&, const Source&) = default;
    };
    std::optional<Source> builtFrom;

    // alleleList(locus, position), or the empty text beyond either end.
    const std::string& allele(std::int32_t locus, std::int32_t position) const {
        return alleleList.at(locus, position);
    }
};

// One entry of a cohort list: a cell value as stored, or a number converted
// to single precision, or a numeric cohort held at its full value.
struct CohortEntry {
    enum class Kind : std::uint8_t { Text, Number, Null };
    Kind kind = Kind::Text;
    // How the entry shows in a list or a file: a text as it stands, a typed
    // number as its decimal text, a single-precision number in its shortest
    // form.
    std::string text;
    double value = 0;  // Number only

    bool isNumber() const { return kind == Kind::Number; }
    static CohortEntry single(double value);
    // A numeric cohort at its full value, shown in the short single-precision
    // form where that reads back as the same value without an exponent
    // (1995, 2000.5) and in a longer exact form otherwise (20010101), so
    // that distinct cohorts never show alike. Overflow beyond the single-precision range,
    // as for single().
    static CohortEntry number(double value);
};

struct CohortList {
    // Entries from index 1; entry 0 unused.
    std::vector<CohortEntry> cohortList;
    std::int32_t cohortNum = 0;    // after getCohorts or a cohort sort
    std::int32_t cohortTotal = 0;  // after cohortCount
    // Block k of rows after cohortSort2: cohortStart[k]..cohortEnd[k].
    std::vector<std::int32_t> cohortStart;
    std::vector<std::int32_t> cohortEnd;
};

// Distinct values of one column in order of first appearance: the sex codes
// (getParents), the known parents (getKnownParent), or a writer's own list.
// Entries 1..sexIDNum; entry 0 unused.
struct ValueList {
    std::vector<std::string> sexIDList;
    std::int32_t sexIDNum = 0;
};

struct Tables {
    PopulationRuns runs;
    AlleleTable alleles;
    CohortList cohorts;
    ValueList sexIDs;
};

}  // namespace moltra
