#pragma once
// What the GENEPOP-layout writers share: the title and locus-name lines,
// the individual line (label, " , ", then a blank and a genotype per locus),
// the "Pop" blocks over population runs, and the population-name key file.
// Each writer's own file keeps only what makes its format different.
//
//   common::GenepopCopy copy{"GENEPOP", "-GENEPOP.txt", common::LocusNames::Joined,
//                             common::Blanks::Underscore, common::KeyRow::First, common::kGenepopGenotype};
//   common::writeGenepopCopy(session, copy);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "core/raw_table.h"
#include "core/text_hash.h"
#include "core/raw_columns.h"
#include "writers/common/companion_table.h"

namespace moltra {
class Session;
struct PopulationRuns;
struct AlleleTable;
}  // namespace moltra

namespace moltra::common {

// How a format codes one locus (the allele cells col1 and col1 + 1 of a
// row): each allele in a form, a missing one as the form of a stand-in, the
// two codes with a text between them; or, when the format gives a code for
// the whole locus, that code once either allele is missing.
struct GenotypeCode {
    AlleleForm form;
    std::string_view missingAllele;
    std::string_view between = {};
    std::optional<std::string_view> missingLocus = {};
};

// GENEPOP's six characters (appendGenepopGenotype): three per allele, a
// missing allele "000".
inline constexpr GenotypeCode kGenepopGenotype{AlleleForm::Right3, "000"};
// MICROCHECKER: each allele in at least three digits, leading zeros before
// a shorter one and a longer one whole ("95" -> "095", "1234" -> "1234"),
// "000" for a missing one, so that a reader can split the pair.
inline constexpr GenotypeCode kAllelePair{AlleleForm::AtLeast3, "000"};

class RankedLoci;

// The codes of the loci of a table's rows, each distinct allele text coded
// once (AlleleCodes).
class GenotypeCodes {
public:
    GenotypeCodes(const RawTable& table, const GenotypeCode& code);
    // A format of three characters per allele cannot hold an allele above
    // 999 ("1012" would read as "012", the allele 12): the loci that
    // RankedLoci ranks (from the run's allele lists, dataset::runAlleles)
    // are written by rank in the code's form, all others as above. A format
    // that writes a longer allele whole (Right3OrWhole) ranks only the loci
    // with an allele 0. The form AsIs codes every locus as above.
    GenotypeCodes(const RawTable& table, const AlleleTable& alleles, const RawColumns& layout,
                  const GenotypeCode& code);
    ~GenotypeCodes();
    // Appends the code of the locus whose first allele is in column col1.
    void append(std::string& out, std::int32_t row, std::int32_t col1) {
        if (ranks_ && appendRanked(out, row, col1)) return;
        const AlleleCodes::Code first = alleles_.of(row, col1);
        const AlleleCodes::Code second = alleles_.of(row, col1 + 1);
        if (code_.missingLocus && (first.missing || second.missing)) {
            out.append(*code_.missingLocus);
            return;
        }
        out.append(first.text);
        if (!code_.between.empty()) out.append(code_.between);
        out.append(second.text);
    }
    // Appends the separator and the code of each of `loci` loci of the row
    // whose allele columns follow one another from column `first` on.
    void appendLoci(std::string& out, std::int32_t row, std::int32_t first, std::int32_t loci, char separator);
    // Tells the user which loci `program` gets by rank (RankedLoci::tell);
    // nothing when none.
    void tell(Session& session, std::string_view program, const std::vector<std::string>& names) const;

private:
    // Appends the code of a ranked locus; false when the locus is not ranked.
    bool appendRanked(std::string& out, std::int32_t row, std::int32_t col1);
    // The code of the key's cells at the locus: its rank's at a ranked
    // locus, its typed one elsewhere.
    AlleleCodes::Entry rankedCode(std::int32_t locus, std::uint32_t key);
    // The same, kept in the key's row of locusCodes_ while they stay within
    // kLocusCodes.
    AlleleCodes::Entry learnLocusCode(std::int32_t locus, std::uint32_t key);

    const RawTable& table_;
    GenotypeCode code_;
    AlleleCodes alleles_;
    std::vector<std::uint32_t> keys_;
    // Only when some locus is ranked.
    std::unique_ptr<RankedLoci> ranks_;
    std::int32_t firstAllele_ = 0;
    // The code of each rank (from 1) in the code's form, made once.
    std::vector<AlleleCodes::Entry> rankCodes_;
    // With ranked loci, the code of each allele text at each locus, so that
    // a cell costs two look-ups where a typed panel's costs one: each key
    // met in an allele cell gets a row of codes by locus (0..loci) in
    // locusCodes_, its number in keyRows_; row 0, whose codes stay unknown,
    // stands for a key not yet met. A SNP panel has three such keys; past
    // kLocusCodes codes in all, a key keeps row 0 and its cells are looked
    // up one by one.
    static constexpr std::size_t kLocusCodes = std::size_t{1} << 20;
    std::size_t locusStride_ = 0;
    std::vector<std::uint32_t> keyRows_;  // by table key
    std::vector<AlleleCodes::Entry> locusCodes_;
};

// The text with every blank " " replaced by "_".
std::string blanksToUnderscores(std::string_view text);

// What happens to the blanks of a heading cell in a locus name.
enum class Blanks { Underscore, Keep };

// The names of loci 1..n: with a heading row its cell in the locus's first
// allele column, else "Locus-" and the locus number.
std::vector<std::string> locusNames(Session& session, const RawColumns& layout, Blanks blanks);
// The names joined by ", " on one line.
void writeLocusNameLine(LineWriter& out, const std::vector<std::string>& names);
// The loci given (numbers from 1) for a message, by their names (names[L -
// 1], "Locus-" and the number past them) joined by ", ", as FirstFew lists them: the first ten,
// then "... and 5 more", so that a notice about thousands of loci stays a
// few lines tall.
std::string namedLoci(const std::vector<std::int32_t>& loci, const std::vector<std::string>& names);

// The individual label: the row's identifier cell with option 4, else
// "Ind-" followed by the number given.
void appendLabel(std::string& line, const RawTable& table, const RawColumns& layout, std::int32_t row,
                 std::int64_t number);
// The label with every blank made "_", for formats that split their lines
// on white space.
void appendFieldLabel(std::string& line, const RawTable& table, const RawColumns& layout, std::int32_t row,
                      std::int64_t number);
// A separator (one blank unless the format says otherwise) and the
// locus's code, for every locus in order.
void appendGenotypes(std::string& line, GenotypeCodes& codes, const RawColumns& layout, std::int32_t row,
                     char separator = ' ');
// The individual line: the label, " , ", then the genotypes.
void appendIndividual(std::string& line, const RawTable& table, const RawColumns& layout, std::int32_t row,
                      std::int64_t number, GenotypeCodes& codes);

// The population-name key file "-<PROGRAM>-POPULATION NAMES.txt": the
// population key heading of "<WORD>" (the program's name unless a word is
// given), then one line per population block: its identifier, two TABs, the
// individual identifier of one of its rows, read from the column in the
// individual-identifier box whether or not option 4 is ticked.
class PopulationKey {
public:
    // Opens the file and writes its header. A box naming a column outside
    // the table gives empty identifiers.
    PopulationKey(Session& session, std::string_view program, std::string_view keyWord = {});
    void line(std::string_view population, std::int32_t row);
    void close() { out_.close(); }

private:
    const RawTable& table_;
    std::int32_t idColumn_;
    CompanionTable out_;
};

// Opens the key file when the data carry a population column, else nothing.
std::unique_ptr<PopulationKey> openKeyIfPopulations(Session& session, const RawColumns& layout,
                                                    std::string_view program, std::string_view keyWord = {});

using moltra::TextMap;

// The identifiers of population runs 1..popNum, in run order.
std::vector<std::string> runIdentifiers(const PopulationRuns& runs);
// The number of rows of population run k.
std::int32_t runSize(const PopulationRuns& runs, std::int32_t k);

// Finds the population run of a row: the first run k (1..popNum) whose
// identifier equals the row's population cell, by hashing instead of a
// search per row. Without a population column every row is in run 1.
class PopulationLookup {
public:
    PopulationLookup(const RawTable& table, const RawColumns& layout, const PopulationRuns& runs);
    // The run index, or 0 when no run carries the row's value (a null cell).
    std::int32_t runOf(std::int32_t row) const;
    // The first run carrying this identifier, or 0.
    std::int32_t runOf(std::string_view population) const;

private:
    const RawTable& table_;
    bool hasPopulations_;
    std::int32_t popColumn_;
    TextMap<std::int32_t> firstRun_;
};

// The populations a user chose; a row belongs to them when its population
// cell equals one of them as text (a null cell equals none). Without a
// population column every row belongs.
class PopulationMembers {
public:
    PopulationMembers(const RawTable& table, const RawColumns& layout, const std::vector<std::string>& chosen);
    bool empty() const { return chosen_.empty(); }
    bool holds(std::int32_t row) const;

private:
    const RawTable& table_;
    bool hasPopulations_;
    std::int32_t popColumn_;
    TextMap<bool> chosen_;
};

// Which row of a population run gives the identifier of its key line.
enum class KeyRow { First, Last };

// Writes the data rows in table order: "Pop" (and, with a key file, the key
// line of the run) before each row that opens its population run, then the
// row's individual line. A row that `include` rejects is left out; rows
// whose population value recurs after another population's rows are
// written in the block before them, with no "Pop" of their own.
using RowFilter = std::function<bool(std::int32_t row)>;
void writePopulationBlocks(Session& session, const RawColumns& layout, LineWriter& out, PopulationKey* key,
                           KeyRow keyRow, GenotypeCode code, const RowFilter& include = {});

// One "Pop" line, then the individual line of every data row that `include`
// accepts, in table order, generated labels numbered by the row's place
// among all data rows, so rows left out leave gaps.
void writeSingleBlock(Session& session, const RawColumns& layout, LineWriter& out, const RowFilter& include);

// How a copy writes its locus names after the title line.
enum class LocusNames { Joined, LinePerLocus };

// The title line (the base file name), then the locus names.
void writeHeadLines(Session& session, LineWriter& out, const std::vector<std::string>& names,
                    LocusNames how = LocusNames::Joined);

// One GENEPOP-layout writer with its settings.
struct GenepopCopy {
    std::string_view program;  // "GENEPOP": names the key file and its header
    std::string_view suffix;   // "-GENEPOP.txt"
    LocusNames names;
    Blanks blanks;
    KeyRow keyRow;
    GenotypeCode code;
    std::string_view keyWord = {};  // the key header's word when not the program's name
};

// Title line (the base file name), locus names, then the population blocks
// of every data row, with the key file when the data carry populations.
void writeGenepopCopy(Session& session, const GenepopCopy& copy);

}  // namespace moltra::common
