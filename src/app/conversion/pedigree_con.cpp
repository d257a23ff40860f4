// A PEDIGREE genotype file: lines starting with "DATASET" or "!" are
// skipped; every other line is one individual, its tokens separated by
// blanks, TABs or semicolons. The first data line decides the layout for
// the whole file: an odd number of tokens means each line starts with an
// identifier. The user gives the missing-allele symbol and the one
// population's name.
#include "app/conversion/pedigree_con.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/conversion/converted_layout.h"
#include "app/conversion/population_names_dialog.h"
#include "core/missing_symbol.h"
#include "core/run_failure.h"
#include "session/session.h"

namespace moltra::conversion {

namespace {

bool skipped(std::string_view field) {
    return field.substr(0, 7) == "DATASET" || (!field.empty() && field[0] == '!');
}

// Tokens are separated by blanks, TABs and semicolons (and commas, which
// already end the field). A data line may hold millions of them, so they are
// walked, not listed.
constexpr std::string_view kSeparators = ",;";

std::size_t tokenCount(std::string_view line) {
    std::size_t n = 0;
    forEachToken(line, kSeparators, [&n](std::string_view) { ++n; });
    return n;
}

// The next data line. A skipped line is taken whole, commas and all; only a
// data line is split at its commas, each field one data line. Blank lines
// are no lines of the file.
bool nextDataLine(FieldReader& in, std::string& field) {
    for (;;) {
        const bool whole = !in.midLine();
        if (!in.nextLine(field)) return false;
        if (skipped(field)) continue;
        if (whole) {
            in.split(field);
            if (skipped(field)) continue;
        }
        return true;
    }
}

}  // namespace

void PedigreeCon(Session& session) {
    std::optional<std::string> answer = session.host().inputBox(
        "Please provide the symbol representing missing allele values.", "Missing Data Symbol", "0");
    const MissingSymbol missing(answer.value_or(std::string()));
    session.table.setMissingCode(missing.text());
    const auto path = chosenFile(session);

    std::int64_t lines = 0;
    std::size_t firstTokens = 0;
    {
        FieldReader in(path, FieldReader::BlankLines::Skipped);
        std::string field;
        while (nextDataLine(in, field)) {
            if (++lines == 1) firstTokens = tokenCount(field);
        }
    }
    const bool identifiers = firstTokens % 2 == 1;
    const auto lociNum = static_cast<std::int64_t>(identifiers ? (firstTokens - 1) / 2 : firstTokens / 2);
    sizeConvertedTable(session, lines, lociNum);
    session.table.setMissingCode(missing.text());

    namePopulations(session, 1, "PEDIGREE");
    const std::string population = session.data.runs.popIDs.at(1);

    // The user's symbol names the missing allele: a 0 is an allele unless
    // it is that symbol.
    AlleleCells alleles(session, missing.text());
    FieldReader in(path, FieldReader::BlankLines::Skipped);
    std::string field;
    std::int32_t row = 2;
    while (nextDataLine(in, field)) {
        bool first = true;
        std::int32_t col = 3;
        const TokenPlace place{path, in.lineNumber()};
        forEachToken(field, kSeparators, [&](std::string_view token) {
            if (first) {
                first = false;
                session.table.setText(row, 1, population);
                if (identifiers) {
                    session.table.setText(row, 2, token);
                    return;
                }
                session.table.setNumber(row, 2, std::to_string(row));
            }
            alleles.store(row, col++, token, place);
        });
        ++row;
    }
    // The headings come after the alleles: the allele texts then take the
    // table's first handles, and the tables that writers keep by handle stay
    // as small as the few allele texts, not as the millions of headings.
    writeNumberedLocusHeadings(session, static_cast<std::int32_t>(lociNum));
    finishConversion(session, static_cast<std::int32_t>(lociNum), alleles.missingCode());
}

}  // namespace moltra::conversion
