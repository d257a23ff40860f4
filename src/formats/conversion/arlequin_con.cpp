// An ARLEQUIN project file: a profile section of KEY=value entries (number
// of samples, data type, locus separator, missing-data symbol), then from
// "[Data]" on the samples, each with its name, its size and a block of
// individuals of two lines each: label, count and the first alleles, then
// the second alleles. Only microsatellite data can be converted; a file of
// another data type is refused with a message and nothing is converted.
#include "formats/conversion/arlequin_con.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/session.h"
#include "app/spec_form.h"
#include "core/numbers.h"
#include "core/run_failure.h"
#include "formats/conversion/conversion_form.h"
#include "formats/conversion/converted_layout.h"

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
            profile.samples = wholeNumber(field.substr(from, end - from), "NbSamples");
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

// The next field that is neither empty nor a comment; the end of the file
// inside a sample block is a failure.
std::string dataLine(FieldReader& in) {
    std::string field;
    do {
        if (!in.next(field)) malformed("A sample block ends without its closing brace.");
    } while (field.empty() || field[0] == '#');
    return field;
}

void giveUp(Session& session) {
    ConversionForm& form = session.form<ConversionForm>();
    for (int i = 0; i < form.lstOutput.listCount(); ++i) form.lstOutput.setSelected(i, false);
    form.lstOutput.setListIndex(-1);
    session.host().msgBox(
        "The specified ARLEQUIN file cannot be converted because it does not contain the data type MICROSAT.",
        ui::MsgButtons::OK, ui::MsgIcon::None, "Wrong ARLEQUIN Data Type");
}

}  // namespace

void ArlequinCon(Session& session) {
    const auto path = chosenFile(session);
    Profile profile;
    std::int64_t sizeSum = 0, lociNum = 0;
    {
        FieldReader in(path);
        std::string field;
        while (in.next(field) && !startsWithKey(field, "[DATA]")) {
            readProfileField(field, profile);
            if (!profile.microsat) {
                giveUp(session);
                return;
            }
        }
        sizePopulationNames(session, profile.samples);
        const std::string separator = separatorOf(profile);
        std::int64_t sample = 0;
        bool sawData = false;
        auto& popIDs = session.data.runs.popIDs;
        while (in.next(field)) {
            if (startsWithKey(field, "SAMPLENAME=")) {
                if (++sample > profile.samples) malformed("More sample names than samples.");
                // The name stands in double quotes right after the "=";
                // without a closing quote it runs to the end of the field.
                std::string_view rest = field.size() > 12 ? std::string_view(field).substr(12) : std::string_view();
                popIDs[static_cast<std::size_t>(sample)] = std::string(rest.substr(0, rest.find('"')));
            } else if (startsWithKey(field, "SAMPLESIZE=")) {
                std::size_t end = digitsFrom(field, 12);
                if (field.size() <= 12 || end == 12) malformed("No sample size at the 13th character.");
                sizeSum += wholeNumber(std::string_view(field).substr(12, end - 12), "SampleSize");
            } else if (startsWithKey(field, "SAMPLEDATA=") && !sawData) {
                sawData = true;
                lociNum = static_cast<std::int64_t>(splitTokens(dataLine(in), separator).size()) - 2;
            }
        }
    }
    sizeConvertedTable(session, sizeSum, lociNum);
    writeNumberedLocusHeadings(session, static_cast<std::int32_t>(lociNum));

    const std::string separator = separatorOf(profile);
    const auto& popIDs = session.data.runs.popIDs;
    auto allele = [&](std::int32_t row, std::int32_t col, std::string_view token) {
        setAllele(session, row, col, token == profile.missing ? 0 : tokenValue(token));
    };
    FieldReader in(path);
    std::string field;
    std::int32_t row = 1;
    std::size_t block = 0;
    while (in.next(field)) {
        if (!startsWithKey(field, "SAMPLEDATA=")) continue;
        ++block;
        for (;;) {
            if (!in.next(field)) malformed("A sample block ends without its closing brace.");
            if (!field.empty() && field[0] == '}') break;
            if (field.empty() || field[0] == '#') field = dataLine(in);
            ++row;
            if (block >= popIDs.size()) malformed("More sample blocks than samples.");
            session.table.setText(row, 1, popIDs[block]);
            const auto first = splitTokens(field, separator);
            for (std::size_t t = 0; t < first.size(); ++t) {
                if (t == 0)
                    session.table.setText(row, 2, first[t]);
                else  // the count lands in column 3 and the first allele overwrites it
                    allele(row, static_cast<std::int32_t>(t == 1 ? 3 : 3 + 2 * (t - 2)), first[t]);
            }
            const std::string second = dataLine(in);
            std::int32_t col = 4;
            for (std::string_view token : splitTokens(second, separator)) {
                allele(row, col, token);
                col += 2;
            }
        }
    }
    if (profile.hasSeparator) session.form<SpecForm>().delimChar = profile.separator;
    finishConversion(session, static_cast<std::int32_t>(lociNum));
}

}  // namespace moltra::conversion
