// A GENEPOP file, read as fields: the title, the locus names up to the
// first "Pop" line, then under each "Pop" line pairs of fields, a label and
// its genotypes. Genotype tokens of four or six digits hold two alleles of
// two or three digits; tokens of other lengths are skipped. GENEPOP does
// not name its populations, so the user names them.
#include "app/conversion/genepop_con.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/conversion/conversion_form.h"
#include "app/conversion/converted_layout.h"
#include "app/conversion/population_names_dialog.h"
#include "core/byte_words.h"
#include "core/first_few.h"
#include "core/run_failure.h"
#include "session/session.h"

namespace moltra::conversion {

namespace {

bool isMarker(std::string_view field) {
    if (field.size() != 3) return false;
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return up(field[0]) == 'P' && up(field[1]) == 'O' && up(field[2]) == 'P';
}

// Half of the non-marker fields after the first marker, halves to even.
std::int64_t individualsOf(std::int64_t fields) {
    std::int64_t half = fields / 2;
    if (fields % 2 != 0 && half % 2 != 0) ++half;
    return half;
}

// The value of d digits at p (d of 2 or 3), or -1 when one is no digit.
template <std::size_t d>
std::int32_t digitsValue(const char* p) {
    std::int32_t value = 0;
    bool digits = true;
    for (std::size_t k = 0; k < d; ++k) {
        const auto digit = static_cast<unsigned char>(p[k] - '0');
        digits &= digit <= 9;
        value = value * 10 + digit;
    }
    return digits ? value : -1;
}

void storeToken(Session& session, std::int32_t row, std::int32_t col, std::string_view token, const TokenPlace& at) {
    const std::size_t h = token.size() / 2;
    // Plain digits, what nearly every token is, without a loop over an
    // unknown length; anything else goes through alleleValue's rules.
    const std::int32_t first = h == 3 ? digitsValue<3>(token.data()) : digitsValue<2>(token.data());
    const std::int32_t second = h == 3 ? digitsValue<3>(token.data() + 3) : digitsValue<2>(token.data() + 2);
    setAllele(session, row, col, first >= 0 ? first : alleleValue(token.substr(0, h), at, token));
    setAllele(session, row, col + 1, second >= 0 ? second : alleleValue(token.substr(h), at, token));
}

// The first blank or TAB in `text` from `from` on, or its end.
std::size_t separatorFrom(std::string_view text, std::size_t from) {
    const std::size_t n = text.size();
    std::size_t q = from;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: a genotype token and the blank after it
        // are one word. The lowest byte the test marks is the first
        // separator (a borrow marks only bytes above a true one).
        for (; q + 8 <= n; q += 8) {
            const std::uint64_t word = bytewords::load(text.data() + q);
            if (const std::uint64_t marked = bytewords::equal(word, ' ') | bytewords::equal(word, '\t'))
                return q + bytewords::firstMarked(marked);
        }
    }
    while (q < n && !isBlankOrTab(text[q])) ++q;
    return q;
}

// The genotype field of an individual: tokens separated by blanks or TABs,
// one per locus from column 3 on.
void readGenotypes(Session& session, std::int32_t row, std::string_view field, const TokenPlace& at) {
    std::int32_t col = 3;
    std::size_t start = 0;
    for (;;) {
        const std::size_t q = separatorFrom(field, start);
        const std::string_view token = field.substr(start, q - start);
        if (token.size() == 4 || token.size() == 6) {
            storeToken(session, row, col, token, at);
            col += 2;
        }
        if (q == field.size()) return;
        start = q + 1;
    }
}

// A genotype field of one allele per locus, two or three digits each, as
// GENEPOP writes haploid data: each token alone would be dropped, and the
// whole file would convert into missing data.
bool haploid(std::string_view field) {
    // Decided at the first token that is not two or three digits: in a
    // diploid file that is the first token.
    bool any = false;
    std::size_t p = 0;
    const std::size_t n = field.size();
    for (;;) {
        while (p < n && isBlankOrTab(field[p])) ++p;
        if (p == n) return any;
        const std::size_t start = p;
        while (p < n && !isBlankOrTab(field[p])) {
            if (field[p] < '0' || field[p] > '9') return false;
            ++p;
        }
        if (p - start != 2 && p - start != 3) return false;
        any = true;
    }
}

constexpr const char* kHaploidFile =
    "The file holds haploid genotypes (one allele per locus). Only diploid data can be converted.";

[[noreturn]] void refuseHaploid() { throw ConversionRefusal(kHaploidFile); }

// A locus of one allele per genotype beside diploid ones (a mitochondrial
// marker among microsatellites) is a file GENEPOP reads, but each of its
// tokens would be dropped and the locus would convert as missing data. Each
// locus is decided by its first genotype of one or two alleles; once every
// locus is decided no field is looked at again, so a large file pays for
// its first individuals only.
class LocusPloidy {
public:
    explicit LocusPloidy(std::vector<std::string> names)
        : names_(std::move(names)), decided_(names_.size(), false), open_(names_.size()) {}

    // Looks at the genotype field of one individual and refuses the file
    // when it gives one allele at a locus not decided before.
    void look(std::string_view field) {
        if (open_ == 0) return;
        FirstFew haploidLoci(", ");
        int count = 0;
        std::size_t locus = 0, p = 0;
        const std::size_t n = field.size();
        for (; locus < decided_.size(); ++locus) {
            while (p < n && isBlankOrTab(field[p])) ++p;
            if (p == n) break;
            const std::size_t start = p;
            bool digits = true;
            for (; p < n && !isBlankOrTab(field[p]); ++p) digits &= field[p] >= '0' && field[p] <= '9';
            if (decided_[locus]) continue;
            const std::size_t length = p - start;
            if (digits && (length == 2 || length == 3)) {
                haploidLoci.add(names_[locus]);
                ++count;
            } else if (length == 4 || length == 6) {
                decided_[locus] = true;
                --open_;
            }
        }
        if (count > 0)
            throw ConversionRefusal(std::string(kHaploidFile) +
                                    (count == 1 ? "\r\rHaploid locus: " : "\r\rHaploid loci: ") + haploidLoci.text() +
                                    ".");
    }

private:
    std::vector<std::string> names_;
    std::vector<bool> decided_;
    std::size_t open_;
};

}  // namespace

void GenepopCon(Session& session) {
    const auto path = chosenFile(session);
    const std::string source = session.form<ConversionForm>().sourceName();

    // First pass: the locus names before the first marker, the populations
    // and the fields after it. Blank lines are no fields, and the title is
    // the whole first line, commas and all.
    std::int64_t before = 0, after = 0, markers = 0;
    {
        FieldReader in(path, FieldReader::BlankLines::Skipped);
        std::string_view field;
        std::vector<std::string> lociNames;
        bool marked = false;
        if (in.nextLine(field)) {
            if (isMarker(field)) marked = true;
            ++before;
        }
        while (!marked && in.next(field)) {
            if (isMarker(field)) {
                marked = true;
                break;
            }
            lociNames.emplace_back(field);
            ++before;
        }
        if (marked) ++markers;
        LocusPloidy ploidy(std::move(lociNames));
        // After a label comes its genotype field, whatever it holds.
        bool genotypes = false;
        while (in.next(field)) {
            if (genotypes) {
                if (haploid(field)) refuseHaploid();
                ploidy.look(field);
            }
            genotypes = !genotypes && !isMarker(field);
            if (isMarker(field))
                ++markers;
            else
                ++after;
        }
    }
    const std::int64_t lociNum = before - 1;  // the first field is the title
    const std::int64_t popNum = markers > 0 ? markers : 1;
    if (lociNum < 0) throw RunFailure(RunFailure::Kind::Other, "The file has no title line.");
    sizeConvertedTable(session, individualsOf(after), lociNum);

    namePopulations(session, popNum, source);
    const auto& popIDs = session.data.runs.popIDs;

    // Second pass: locus names, then the individuals right after them.
    FieldReader in(path, FieldReader::BlankLines::Skipped);
    std::string field;
    bool marked = false;
    for (std::int32_t j = 1; j == 1 ? in.nextLine(field) : in.next(field); ++j) {
        if (isMarker(field)) {
            marked = true;
            break;
        }
        if (j >= 2) writeLocusHeading(session, j - 1, field);
    }
    if (marked) {
        std::size_t pop = 0;
        std::int32_t row = 2;
        std::string_view genotypes;
        // A field that is the last of the file is handled only as the
        // genotypes of the label before it.
        while (!in.atEnd()) {
            if (isMarker(field)) {
                ++pop;
                in.next(field);
                continue;
            }
            session.table.setText(row, 1, popIDs.at(pop));
            session.table.setText(row, 2, field);
            in.next(genotypes);
            readGenotypes(session, row, genotypes, TokenPlace{path, in.lineNumber()});
            ++row;
            if (!in.atEnd()) in.next(field);
        }
    }
    finishConversion(session, static_cast<std::int32_t>(lociNum));
}

}  // namespace moltra::conversion
