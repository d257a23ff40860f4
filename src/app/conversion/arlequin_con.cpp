// An ARLEQUIN project file: a profile section of KEY=value entries (number
// of samples, data type, locus separator, missing-data symbol), then from
// "[Data]" on the samples, each with its name, its size and a block of
// individuals of two lines each: label, count and the first alleles, then
// the second alleles. Only microsatellite data can be converted; a file of
// another data type is refused with a message and nothing is converted.
#include "app/conversion/arlequin_con.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/conversion/converted_layout.h"
#include "app/spec_form.h"
#include "core/missing_symbol.h"
#include "core/numbers.h"
#include "core/run_failure.h"
#include "session/session.h"

namespace moltra::conversion {

namespace {

// ARLEQUIN's own symbol for a missing allele, for a profile without one.
constexpr const char* kDefaultMissing = "?";

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool startsWithKey(std::string_view field, std::string_view key) {
    return field.size() >= key.size() && upper(field.substr(0, key.size())) == key;
}

std::size_t digitsFrom(std::string_view text, std::size_t p) {
    std::size_t end = p;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
    return end;
}

[[noreturn]] void malformed(const std::string& why) { throw RunFailure(RunFailure::Kind::Other, why); }

struct Profile {
    std::int64_t samples = 0;
    bool microsat = true;
    std::string separator;  // empty: the profile names none
    bool hasSeparator = false;
    std::string missing = kDefaultMissing;
};

// Reads the key entries of one profile field.
void readProfileField(std::string_view field, Profile& profile) {
    std::size_t stop = field.find('#');
    if (stop == std::string_view::npos) stop = field.size();
    auto valueEnd = [&](std::size_t from) {
        std::size_t end = from;
        while (end < stop && field[end] != ' ' && field[end] != '\t') ++end;
        return end;
    };
    for (std::size_t p = 0; p < stop; ++p) {
        if (field[p] != '=') continue;
        const std::string key = upper(field.substr(0, p + 1));
        const std::size_t from = p + 1;
        if (key == "NBSAMPLES=") {
            std::size_t end = digitsFrom(field, from);
            if (end == from) malformed("No number of samples after NbSamples=.");
            profile.samples = announcedCount(field.substr(from, end - from), "samples");
            p = end - 1;
        } else if (key == "DATATYPE=") {
            std::size_t end = valueEnd(from);
            if (upper(field.substr(from, end - from)) != "MICROSAT") profile.microsat = false;
            p = end - 1;
        } else if (key == "LOCUSSEPARATOR=") {
            std::size_t end = valueEnd(from);
            const std::string_view value = field.substr(from, end - from);
            const std::string up = upper(value);
            profile.separator = up == "TAB" ? "\t" : up == "WHITESPACE" ? " " : std::string(value);
            profile.hasSeparator = true;
            p = end - 1;
        } else if (key == "MISSINGDATA=") {
            std::size_t end = valueEnd(from);
            // The symbol stands between quotes: 'a' or "?".
            if (end - from < 2) malformed("The missing-data symbol is not quoted.");
            profile.missing = std::string(field.substr(from + 1, end - from - 2));
            p = end - 1;
        }
    }
}

// Tokens are separated by blanks, TABs and the locus separator when it is
// one character; a longer one never matches.
std::string separatorOf(const Profile& profile) { return profile.separator.size() == 1 ? profile.separator : ""; }

// The next field of a sample block. Titles, names, comments and the
// closing brace are taken as whole lines, commas and all; only a data line
// is split at its commas, each field then counting as a line.
bool nextBlockField(FieldReader& in, std::string& field) {
    const bool whole = !in.midLine();
    if (!in.nextLine(field)) return false;
    if (whole && !field.empty() && field[0] != '#' && field[0] != '}') in.split(field);
    return true;
}

// The next field that is neither empty nor a comment; the end of the file
// inside a sample block is a failure.
std::string dataLine(FieldReader& in) {
    std::string field;
    do {
        if (!nextBlockField(in, field)) malformed("A sample block ends without its closing brace.");
    } while (field.empty() || field[0] == '#');
    return field;
}

// One data line of an individual and the number of its line in the file.
struct DataLine {
    std::string text;
    std::int64_t number = 0;
};

// Reads a sample block, from the line after "SampleData=" to its closing
// brace, handing each individual's two data lines to `individual`.
template <class OnIndividual>
void readBlock(FieldReader& in, OnIndividual&& individual) {
    DataLine first, second;
    for (;;) {
        if (!nextBlockField(in, first.text)) malformed("A sample block ends without its closing brace.");
        if (!first.text.empty() && first.text[0] == '}') return;
        if (first.text.empty() || first.text[0] == '#') first.text = dataLine(in);
        first.number = in.lineNumber();
        second.text = dataLine(in);
        second.number = in.lineNumber();
        individual(first, second);
    }
}

}  // namespace

void ArlequinCon(Session& session) { ArlequinCon(session, chosenFile(session)); }

void ArlequinCon(Session& session, const std::filesystem::path& path) {
    Profile profile;
    std::int64_t individuals = 0, lociNum = 0, sizeSum = 0;
    {
        FieldReader in(path);
        std::string line;
        while (in.nextLine(line) && !startsWithKey(line, "[DATA]")) {
            readProfileField(line, profile);
            if (!profile.microsat) throw WrongDataType("ARLEQUIN", "MICROSAT");
        }
        sizePopulationNames(session, profile.samples);
        const std::string separator = separatorOf(profile);
        std::int64_t sample = 0;
        auto& popIDs = session.data.runs.popIDs;
        while (in.nextLine(line)) {
            if (startsWithKey(line, "SAMPLENAME=")) {
                if (++sample > profile.samples) malformed("More sample names than samples.");
                // The name stands in double quotes right after the "=";
                // without a closing quote it runs to the end of the line.
                std::string_view rest = line.size() > 12 ? std::string_view(line).substr(12) : std::string_view();
                popIDs[static_cast<std::size_t>(sample)] = std::string(rest.substr(0, rest.find('"')));
            } else if (startsWithKey(line, "SAMPLESIZE=")) {
                // The size follows the "=", with or without blanks between.
                std::size_t from = 11;
                while (from < line.size() && isBlankOrTab(line[from])) ++from;
                sizeSum += announcedCount(std::string_view(line).substr(from), "individuals in a sample");
            } else if (startsWithKey(line, "SAMPLEDATA=")) {
                readBlock(in, [&](const DataLine& first, const DataLine&) {
                    if (individuals++ == 0)
                        lociNum = static_cast<std::int64_t>(splitTokens(first.text, separator).size()) - 2;
                });
            }
        }
    }
    // The table holds the individuals the blocks hold: sizes that announce
    // more add no empty rows.
    if (individuals > sizeSum) malformed("More individuals than the sample sizes announce.");
    sizeConvertedTable(session, individuals, lociNum);

    const std::string separator = separatorOf(profile);
    const auto& popIDs = session.data.runs.popIDs;
    // MissingData names the missing allele: a 0 is an allele unless it is
    // that symbol.
    AlleleCells alleles(session, profile.missing);
    FieldReader in(path);
    std::string line;
    std::int32_t row = 1;
    std::size_t block = 0;
    while (in.nextLine(line)) {
        if (!startsWithKey(line, "SAMPLEDATA=")) continue;
        ++block;
        readBlock(in, [&](const DataLine& firstLine, const DataLine& secondLine) {
            ++row;
            if (block >= popIDs.size()) malformed("More sample blocks than samples.");
            session.table.setText(row, 1, popIDs[block]);
            const auto first = splitTokens(firstLine.text, separator);
            const TokenPlace firstPlace{path, firstLine.number};
            for (std::size_t t = 0; t < first.size(); ++t) {
                if (t == 0) {
                    session.table.setText(row, 2, first[t]);
                } else if (t == 1 && first.size() > 2) {
                    // The count would land in column 3 only for the first
                    // allele to overwrite it: it is read, so that a count
                    // that is no number still fails, and dropped.
                    if (first[t] != profile.missing) static_cast<void>(tokenValue(first[t]));
                } else {
                    alleles.store(row, static_cast<std::int32_t>(t == 1 ? 3 : 3 + 2 * (t - 2)), first[t], firstPlace);
                }
            }
            std::int32_t col = 4;
            const TokenPlace secondPlace{path, secondLine.number};
            for (std::string_view token : splitTokens(secondLine.text, separator)) {
                alleles.store(row, col, token, secondPlace);
                col += 2;
            }
        });
    }
    // The headings come after the alleles: the allele texts then take the
    // table's first handles, and the tables that writers keep by handle stay
    // as small as the few allele texts, not as the millions of headings.
    writeNumberedLocusHeadings(session, static_cast<std::int32_t>(lociNum));
    if (profile.hasSeparator) session.form<SpecForm>().delimChar = profile.separator;
    finishConversion(session, static_cast<std::int32_t>(lociNum), alleles.missingCode());
}

}  // namespace moltra::conversion
