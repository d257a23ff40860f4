// A GENETIX (or IDENTIX) file: the number of loci and of populations, a
// name line and an allele line per locus, then per population its name,
// its size and one line per individual: ten characters of name, then one
// genotype token per locus, the second allele in the last three digits and
// the first in the digits before them.
#include "app/conversion/genetix_con.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversion/converted_layout.h"
#include "core/output_file.h"
#include "core/run_failure.h"
#include "session/session.h"

namespace moltra::conversion {

namespace {

constexpr std::size_t kNameWidth = 10;

[[noreturn]] void cutShort() {
    throw RunFailure(RunFailure::Kind::Other, "The file ends before the loci and populations it announces.");
}

// Reading that fails at the end of the file, as the structure needs more.
class Walker {
public:
    explicit Walker(const std::filesystem::path& path) : in_(path) {}
    std::string next() {
        std::string field;
        if (!ahead_.empty()) {
            field = std::move(ahead_.front());
            ahead_.pop_front();
        } else if (!in_.next(field)) {
            cutShort();
        }
        return field;
    }
    // The line the last field came from.
    std::int64_t lineNumber() const { return in_.lineNumber(); }
    std::string nextNonEmpty() {
        std::string field;
        do field = next();
        while (field.empty());
        return field;
    }
    // The next line that is not blank, as written: the name field of an
    // individual is counted from its first character.
    std::string nextIndividual() {
        std::string line;
        while (!ahead_.empty()) {
            line = next();
            if (!line.empty()) return line;
        }
        do
            if (!in_.nextRaw(line)) cutShort();
        while (line.find_first_not_of(" \t") == std::string::npos);
        return line;
    }
    // Whether only empty fields are left; what it reads is read again.
    bool onlyEmptyLeft() {
        for (const std::string& field : ahead_)
            if (!field.empty()) return false;
        std::string field;
        while (in_.next(field)) {
            ahead_.push_back(field);
            if (!field.empty()) return false;
        }
        return true;
    }

private:
    FieldReader in_;
    std::deque<std::string> ahead_;
};

bool allZeros(std::string_view part) { return part.find_first_not_of('0') == std::string_view::npos; }

void decode(Session& session, std::int32_t row, std::int32_t locus, std::string_view token, const TokenPlace& at) {
    const std::int32_t col = 2 * locus + 1;
    // A locus beyond the table is a line with more genotypes than loci.
    session.table.text(row, col + 1);
    const std::size_t n = token.size();
    if (n >= 1 && n <= 3) {
        setAllele(session, row, col, 0);
        setAllele(session, row, col + 1, allZeros(token) ? 0 : alleleValue(token, at));
    } else if (n >= 4 && n <= 6) {
        const std::string_view first = token.substr(0, n - 3), second = token.substr(n - 3);
        setAllele(session, row, col, alleleValue(first, at, token));
        setAllele(session, row, col + 1, alleleValue(second, at, token));
    }
}

}  // namespace

void GenetixCon(Session& session) {
    const auto path = chosenFile(session);
    std::int32_t lociNum = 0;
    std::int64_t sizeSum = 0;
    std::vector<std::string> locusNames, popNames;
    {
        Walker in(path);
        lociNum = announcedCount(in.nextNonEmpty(), "loci");
        const std::int32_t popNum = announcedCount(in.nextNonEmpty(), "populations");
        for (std::int32_t k = 1; k <= lociNum; ++k) {
            locusNames.push_back(in.next());
            in.next();
        }
        std::string name = in.next();
        for (std::int32_t p = 1; p <= popNum; ++p) {
            popNames.push_back(name);
            const std::int32_t size = announcedCount(in.nextNonEmpty(), "individuals in a population");
            sizeSum += size;
            for (std::int32_t i = 0; i < size; ++i) in.nextIndividual();
            // Files that announce more populations than they hold end after
            // a complete population; they are read as far as they go.
            if (in.onlyEmptyLeft()) break;
            // A second data set after the first would not fit this table.
            if (p == popNum) throw RunFailure(RunFailure::Kind::Other, "The file goes on after its last population.");
            name = in.next();
        }
    }
    sizeConvertedTable(session, sizeSum, lociNum);
    sizePopulationNames(session, static_cast<std::int64_t>(popNames.size()));
    auto& popIDs = session.data.runs.popIDs;
    for (std::size_t p = 0; p < popNames.size(); ++p) popIDs[p + 1] = std::move(popNames[p]);
    for (std::int32_t k = 1; k <= lociNum; ++k)
        writeLocusHeading(session, k, locusNames[static_cast<std::size_t>(k - 1)]);

    Walker in(path);
    in.nextNonEmpty();
    in.nextNonEmpty();
    for (std::int32_t k = 0; k < 2 * lociNum; ++k) in.next();
    in.next();
    std::int32_t row = 1;
    for (std::size_t p = 1; p < popIDs.size(); ++p) {
        const std::int32_t size = leadingDigits(in.nextNonEmpty(), "population size");
        for (std::int32_t i = 0; i < size; ++i) {
            const std::string line = in.nextIndividual();
            ++row;
            // The name is the fixed field of ten characters, written
            // right-aligned by GENETIX itself, its blanks trimmed.
            const std::size_t nameBytes = textCutPoint(line, kNameWidth);
            session.table.setText(row, 1, popIDs[p]);
            session.table.setText(row, 2, trimmed(std::string_view(line).substr(0, nameBytes)));
            std::int32_t locus = 0;
            const TokenPlace place{path, in.lineNumber()};
            for (std::string_view token : splitTokens(std::string_view(line).substr(nameBytes)))
                decode(session, row, ++locus, token, place);
        }
        if (p + 1 < popIDs.size()) in.next();
    }
    finishConversion(session, lociNum);
}

}  // namespace moltra::conversion
