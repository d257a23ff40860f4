#include "writers/common/genepop_layout.h"

#include <algorithm>

#include "core/allele_codes.h"
#include "core/first_few.h"
#include "core/raw_data_spec.h"
#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "session/tables.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra::common {

GenotypeCodes::GenotypeCodes(const RawTable& table, const GenotypeCode& code)
    : table_(table), code_(code), alleles_(table, code.form, code.missingAllele) {}

GenotypeCodes::GenotypeCodes(const RawTable& table, const AlleleTable& alleles, const RawColumns& layout,
                             const GenotypeCode& code)
    : GenotypeCodes(table, code) {
    if (code.form == AlleleForm::AsIs) return;
    ThreeDigitCodes codes;
    codes.wholeAbove999 = code.form == AlleleForm::Right3OrWhole;
    auto ranks = std::make_unique<RankedLoci>(table, alleles, layout.loci, codes);
    if (!ranks->any()) return;
    // A ranked locus has at most 999 alleles (RankedLoci refuses more).
    const std::int64_t ranked = ranks->largestCode(0);
    rankCodes_.resize(static_cast<std::size_t>(ranked) + 1);
    for (std::int64_t rank = 1; rank <= ranked; ++rank) {
        std::string text;
        appendAllele(text, std::to_string(rank), code.form);
        rankCodes_[static_cast<std::size_t>(rank)] = alleles_.keep(std::move(text));
    }
    ranks_ = std::move(ranks);
    firstAllele_ = layout.firstAllele;
    locusStride_ = static_cast<std::size_t>(layout.loci) + 1;
    locusCodes_.resize(locusStride_);
}

AlleleCodes::Entry GenotypeCodes::rankedCode(std::int32_t locus, std::uint32_t key) {
    // A missing allele, or one not listed (not a number), keeps the code it
    // has at any other locus.
    const AlleleCodes::Entry e = alleles_.entry(key);
    if (!e.missing && ranks_->ranked(locus))
        if (const auto rank = ranks_->rankOfKey(locus, key)) return rankCodes_[static_cast<std::size_t>(*rank)];
    return e;
}

AlleleCodes::Entry GenotypeCodes::learnLocusCode(std::int32_t locus, std::uint32_t key) {
    const AlleleCodes::Entry e = rankedCode(locus, key);
    std::uint32_t& keyRow = keyRows_[key];
    if (keyRow == 0 && locusCodes_.size() + locusStride_ <= kLocusCodes) {
        keyRow = static_cast<std::uint32_t>(locusCodes_.size() / locusStride_);
        locusCodes_.resize(locusCodes_.size() + locusStride_);
    }
    if (keyRow != 0) locusCodes_[keyRow * locusStride_ + static_cast<std::size_t>(locus)] = e;
    return e;
}

GenotypeCodes::~GenotypeCodes() = default;

void GenotypeCodes::tell(Session& session, std::string_view program, const std::vector<std::string>& names) const {
    if (ranks_) ranks_->tell(session, program, names);
}

bool GenotypeCodes::appendRanked(std::string& out, std::int32_t row, std::int32_t col1) {
    if (col1 < firstAllele_) return false;
    const std::int32_t locus = (col1 - firstAllele_) / 2 + 1;
    if (!ranks_->ranked(locus)) return false;
    const AlleleCodes::Entry first = rankedCode(locus, table_.key(row, col1));
    const AlleleCodes::Entry second = rankedCode(locus, table_.key(row, col1 + 1));
    if (code_.missingLocus && (first.missing || second.missing)) {
        out.append(*code_.missingLocus);
        return true;
    }
    out.append(first.data, first.size);
    out.append(code_.between);
    out.append(second.data, second.size);
    return true;
}

void GenotypeCodes::appendLoci(std::string& out, std::int32_t row, std::int32_t first, std::int32_t loci,
                               char separator) {
    if (loci <= 0) return;
    alleles_.rowKeys(row, first, 2 * loci, keys_);
    // Room for the longest code of every locus and a slot beyond, so that
    // each code is copied with one fixed-size move; what is left over is cut
    // off at the end.
    const std::string_view between = code_.between;
    const std::size_t pair = 2 * alleles_.longest() + between.size();
    const std::size_t perLocus = 1 + std::max(pair, code_.missingLocus ? code_.missingLocus->size() : 0);
    const std::size_t start = out.size();
    out.resize(start + perLocus * static_cast<std::size_t>(loci) + AlleleCodes::kSlot);
    // Locals throughout: every byte stored could otherwise alias the
    // members, which the loop would then read anew per locus.
    char* at = out.data() + start;
    const std::uint32_t* keys = keys_.data();
    const std::size_t count = keys_.size();
    const AlleleCodes::Entry* entries = alleles_.entries();
    const bool wholeLocus = code_.missingLocus.has_value();
    const std::string_view missingLocus = code_.missingLocus.value_or(std::string_view());
    // With ranked loci a cell's code stands in its key's row of codes by
    // locus; learnLocusCode fills in what is not known yet, and may move
    // the rows: the local follows.
    const std::int32_t firstLocus = first >= firstAllele_ ? (first - firstAllele_) / 2 + 1 : 0;
    const bool byLocus =
        ranks_ && firstLocus >= 1 && static_cast<std::size_t>(firstLocus + loci) <= locusStride_;
    if (byLocus && keyRows_.size() < table_.keyCount()) keyRows_.resize(table_.keyCount(), 0);
    const std::uint32_t* keyRows = keyRows_.data();
    const AlleleCodes::Entry* locusCodes = locusCodes_.data();
    const std::size_t stride = locusStride_;
    auto code = [&](std::int32_t locus, std::uint32_t key) {
        if (!byLocus) return ranks_ ? rankedCode(locus, key) : entries[key];
        const AlleleCodes::Entry& e = locusCodes[keyRows[key] * stride + static_cast<std::size_t>(locus)];
        if (e.data) return e;
        const AlleleCodes::Entry learnt = learnLocusCode(locus, key);
        locusCodes = locusCodes_.data();
        return learnt;
    };
    for (std::size_t k = 0; k < count; k += 2) {
        *at++ = separator;
        const std::int32_t locus = firstLocus + static_cast<std::int32_t>(k / 2);
        const AlleleCodes::Entry a = code(locus, keys[k]);
        const AlleleCodes::Entry b = code(locus, keys[k + 1]);
        if (wholeLocus && (a.missing || b.missing)) {
            at = std::copy(missingLocus.begin(), missingLocus.end(), at);
            continue;
        }
        at = AlleleCodes::put(at, a);
        for (char c : between) *at++ = c;
        at = AlleleCodes::put(at, b);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string blanksToUnderscores(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

std::vector<std::string> locusNames(Session& session, const RawColumns& layout, Blanks blanks) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(std::max(layout.loci, 0)));
    for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
        if (!layout.hasHeadings) {
            names.push_back("Locus-" + std::to_string(locus));
            continue;
        }
        const std::string_view heading = session.table.text(layout.headingRow, layout.alleleColumn(locus));
        names.push_back(blanks == Blanks::Underscore ? blanksToUnderscores(heading) : std::string(heading));
    }
    return names;
}

void writeLocusNameLine(LineWriter& out, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out.put(", ");
        out.put(names[i]);
    }
    out.endLine();
}

std::string namedLoci(const std::vector<std::int32_t>& loci, const std::vector<std::string>& names) {
    FirstFew named(", ");
    for (const std::int32_t L : loci) {
        const auto k = static_cast<std::size_t>(L - 1);
        named.add(k < names.size() ? names[k] : "Locus-" + std::to_string(L));
    }
    return named.text();
}

void appendLabel(std::string& line, const RawTable& table, const RawColumns& layout, std::int32_t row,
                 std::int64_t number) {
    if (layout.hasIdentifiers) {
        line += table.text(row, layout.idColumn);
        return;
    }
    line += "Ind-";
    line += std::to_string(number);
}

void appendFieldLabel(std::string& line, const RawTable& table, const RawColumns& layout, std::int32_t row,
                      std::int64_t number) {
    if (layout.hasIdentifiers) {
        line += blanksToUnderscores(table.text(row, layout.idColumn));
        return;
    }
    appendLabel(line, table, layout, row, number);
}

void appendGenotypes(std::string& line, GenotypeCodes& codes, const RawColumns& layout, std::int32_t row,
                     char separator) {
    codes.appendLoci(line, row, layout.firstAllele, layout.loci, separator);
}

void appendIndividual(std::string& line, const RawTable& table, const RawColumns& layout, std::int32_t row,
                      std::int64_t number, GenotypeCodes& codes) {
    appendLabel(line, table, layout, row, number);
    line += " , ";
    appendGenotypes(line, codes, layout, row);
}

namespace {

// The identifier column of the key lines: the number in the box, taken
// whether or not option 4 is ticked. With option 4 off nothing checked that
// column against the table, so one outside it gives empty identifiers rather
// than costing the user the whole run; a number too large to be a column at
// all ("1e10") lies outside the table as well.
std::int32_t keyIdColumn(Session& session) {
    std::int32_t col = 0;
    try {
        col = session.spec().value(kIndCol);
    } catch (const RunFailure& e) {
        if (e.kind() != RunFailure::Kind::Overflow) throw;
        return 0;
    }
    return col >= 1 && col <= session.table.colCount() ? col : 0;
}

}  // namespace

PopulationKey::PopulationKey(Session& session, std::string_view program, std::string_view keyWord)
    : table_(session.table),
      idColumn_(keyIdColumn(session)),
      out_(common::outputPath(session, "-" + std::string(program) + "-POPULATION NAMES.txt"),
           populationKeyHeading(keyWord.empty() ? program : keyWord)) {}

void PopulationKey::line(std::string_view population, std::int32_t row) {
    out_.keyLine(population, idColumn_ != 0 ? table_.text(row, idColumn_) : std::string_view());
}

std::unique_ptr<PopulationKey> openKeyIfPopulations(Session& session, const RawColumns& layout,
                                                    std::string_view program, std::string_view keyWord) {
    if (!layout.hasPopulations) return nullptr;
    return std::make_unique<PopulationKey>(session, program, keyWord);
}

std::vector<std::string> runIdentifiers(const PopulationRuns& runs) { return entriesUpTo(runs.popIDs, runs.popNum); }

std::int32_t runSize(const PopulationRuns& runs, std::int32_t k) {
    const auto i = static_cast<std::size_t>(k);
    return runs.popEnd[i] - runs.popStart[i] + 1;
}

PopulationLookup::PopulationLookup(const RawTable& table, const RawColumns& layout, const PopulationRuns& runs)
    : table_(table), hasPopulations_(layout.hasPopulations), popColumn_(layout.popColumn) {
    const auto count = static_cast<std::int32_t>(runs.popIDs.size());
    for (std::int32_t k = 1; k <= runs.popNum && k < count; ++k)
        firstRun_.try_emplace(runs.popIDs[static_cast<std::size_t>(k)], k);
}

std::int32_t PopulationLookup::runOf(std::int32_t row) const {
    if (!hasPopulations_) return 1;
    // A null cell equals no identifier, not even the empty one.
    if (table_.isNull(row, popColumn_)) return 0;
    return runOf(table_.text(row, popColumn_));
}

std::int32_t PopulationLookup::runOf(std::string_view population) const {
    auto it = firstRun_.find(population);
    return it == firstRun_.end() ? 0 : it->second;
}

PopulationMembers::PopulationMembers(const RawTable& table, const RawColumns& layout,
                                     const std::vector<std::string>& chosen)
    : table_(table), hasPopulations_(layout.hasPopulations), popColumn_(layout.popColumn) {
    for (const std::string& population : chosen) chosen_.try_emplace(population, true);
}

bool PopulationMembers::holds(std::int32_t row) const {
    if (!hasPopulations_) return true;
    if (table_.isNull(row, popColumn_)) return false;
    return chosen_.find(table_.text(row, popColumn_)) != chosen_.end();
}

void writePopulationBlocks(Session& session, const RawColumns& layout, LineWriter& out, PopulationKey* key,
                           KeyRow keyRow, GenotypeCode code, const RowFilter& include) {
    const RawTable& table = session.table;
    const PopulationRuns& runs = session.data.runs;
    const PopulationLookup lookup(table, layout, runs);
    GenotypeCodes codes(session.table, dataset::runAlleles(session), layout, code);
    for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
        if (include && !include(row)) continue;
        const std::int32_t k = lookup.runOf(row);
        if (k > 0 && row == runs.popStart[static_cast<std::size_t>(k)]) {
            out.line("Pop");
            if (key) {
                const auto& ends = keyRow == KeyRow::First ? runs.popStart : runs.popEnd;
                key->line(runs.popIDs[static_cast<std::size_t>(k)], ends[static_cast<std::size_t>(k)]);
            }
        }
        appendIndividual(out.openLine(), table, layout, row, layout.rowNumber(row), codes);
        out.closeLine();
    }
}

void writeSingleBlock(Session& session, const RawColumns& layout, LineWriter& out, const RowFilter& include) {
    const RawTable& table = session.table;
    out.line("Pop");
    GenotypeCodes codes(session.table, dataset::runAlleles(session), layout, kGenepopGenotype);
    std::string line;
    for (std::int32_t row = layout.firstRow; row <= layout.lastRow; ++row) {
        if (include && !include(row)) continue;
        line.clear();
        appendIndividual(line, table, layout, row, layout.rowNumber(row), codes);
        out.line(line);
    }
}

void writeHeadLines(Session& session, LineWriter& out, const std::vector<std::string>& names, LocusNames how) {
    out.line(outputBaseName(session));
    if (how == LocusNames::Joined)
        writeLocusNameLine(out, names);
    else
        for (const std::string& name : names) out.line(name);
}

void writeGenepopCopy(Session& session, const GenepopCopy& copy) {
    const RawColumns layout = session.columns();
    LineWriter out(common::outputPath(session, copy.suffix));
    std::unique_ptr<PopulationKey> key = openKeyIfPopulations(session, layout, copy.program, copy.keyWord);

    // The names are made again for the message on ranked loci, if any:
    // millions of them held through the blocks outweighed the rest.
    writeHeadLines(session, out, locusNames(session, layout, copy.blanks), copy.names);

    dataset::popCount(session);
    writePopulationBlocks(session, layout, out, key.get(), copy.keyRow, copy.code);

    out.close();
    if (key) key->close();
    const RankedLoci ranks(session.table, dataset::runAlleles(session), layout.loci);
    if (ranks.any()) ranks.tell(session, copy.program, locusNames(session, layout, copy.blanks));
}

}  // namespace moltra::common
