// A GENETIX (or IDENTIX) file: the number of loci and of populations, a
// name line and an allele line per locus, then per population its name,
// its size and one line per individual: ten characters of name, then one
// genotype token per locus, the second allele in the last three digits and
// the first in the digits before them.
#include "formats/conversion/genetix_con.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "core/output_file.h"
#include "core/run_failure.h"
#include "formats/conversion/converted_layout.h"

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
        if (!in_.next(field)) cutShort();
        return field;
    }
    std::string nextNonEmpty() {
        std::string field;
        do field = next();
        while (field.empty());
        return field;
    }
    bool atEnd() { return in_.atEnd(); }
    // Whether only empty fields are left.
    bool onlyEmptyLeft() {
        std::string field;
        while (in_.next(field))
            if (!field.empty()) return false;
        return true;
    }

private:
    FieldReader in_;
};

bool allZeros(std::string_view part) { return part.find_first_not_of('0') == std::string_view::npos; }

void decode(Session& session, std::int32_t row, std::int32_t locus, std::string_view token) {
    const std::int32_t col = 2 * locus + 1;
    // A locus beyond the table is a line with more genotypes than loci.
    session.table.text(row, col + 1);
    const std::size_t n = token.size();
    if (n >= 1 && n <= 3) {
        setAllele(session, row, col, 0);
        setAllele(session, row, col + 1, allZeros(token) ? 0 : tokenValue(token));
    } else if (n >= 4 && n <= 6) {
        const std::string_view first = token.substr(0, n - 3), second = token.substr(n - 3);
        setAllele(session, row, col, tokenValue(first));
        if (n == 5 && !allZeros(second))
            session.table.setText(row, col + 1, second);  // the digits as written
        else
            setAllele(session, row, col + 1, tokenValue(second));
    }
}

}  // namespace

void GenetixCon(Session& session) {
    const auto path = chosenFile(session);
    std::int32_t lociNum = 0;
    std::int64_t sizeSum = 0;
    std::vector<std::string> locusNames;
    {
        Walker in(path);
        lociNum = leadingDigits(in.nextNonEmpty(), "number of loci");
        const std::int32_t popNum = leadingDigits(in.nextNonEmpty(), "number of populations");
        sizePopulationNames(session, popNum);
        for (std::int32_t k = 1; k <= lociNum; ++k) {
            locusNames.push_back(in.next());
            in.next();
        }
        std::string name = in.next();
        auto& popIDs = session.data.runs.popIDs;
        for (std::int32_t p = 1; p <= popNum; ++p) {
            popIDs[static_cast<std::size_t>(p)] = name;
            const std::int32_t size = leadingDigits(in.nextNonEmpty(), "population size");
            sizeSum += size;
            for (std::int32_t i = 0; i < size; ++i) in.nextNonEmpty();
            name.clear();
            if (!in.atEnd()) name = in.next();
        }
        // A second data set after the first would not fit this table.
        if (!name.empty() || !in.onlyEmptyLeft())
            throw RunFailure(RunFailure::Kind::Other, "The file goes on after its last population.");
    }
    sizeConvertedTable(session, sizeSum, lociNum);
    for (std::int32_t k = 1; k <= lociNum; ++k)
        writeLocusHeading(session, k, locusNames[static_cast<std::size_t>(k - 1)]);

    const auto& popIDs = session.data.runs.popIDs;
    Walker in(path);
    in.nextNonEmpty();
    in.nextNonEmpty();
    for (std::int32_t k = 0; k < 2 * lociNum; ++k) in.next();
    in.next();
    std::int32_t row = 1;
    for (std::size_t p = 1; p < popIDs.size(); ++p) {
        const std::int32_t size = leadingDigits(in.nextNonEmpty(), "population size");
        for (std::int32_t i = 0; i < size; ++i) {
            const std::string line = in.nextNonEmpty();
            ++row;
            session.table.setText(row, 1, popIDs[p]);
            const std::size_t nameEnd = textCutPoint(line, kNameWidth);  // ten characters, not bytes
            session.table.setText(row, 2, std::string_view(line).substr(0, nameEnd));
            std::int32_t locus = 0;
            if (line.size() > nameEnd)
                for (std::string_view token : splitTokens(std::string_view(line).substr(nameEnd)))
                    decode(session, row, ++locus, token);
        }
        if (!in.atEnd()) in.next();
    }
    finishConversion(session, lociNum);
}

}  // namespace moltra::conversion
