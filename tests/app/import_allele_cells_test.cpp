// The allele cells of an imported table: numbers (by the number test) and
// the missing symbol pass; anything else stops the import at the first such
// cell, row by row, named as the user sees it.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/import_checks.h"
#include "app/spec_form.h"
#include "session/session.h"
#include "support/answering_host.h"

namespace moltra::test {
namespace {

struct Cell {
    enum Kind { Text, Number, Null } kind;
    const char* text;
};

// What the message says after naming and showing the cell.
constexpr const char* kNotANumber =
    ", which is neither a number nor the missing data symbol. Please verify your 'Column Containing First Allele', "
    "'Number of Loci' and 'Missing Data Symbol' input specifications.";
constexpr const char* kNegative =
    ", a negative number, which no allele size is. If it marks missing data, enter it as the 'Missing Data Symbol' "
    "(item 'Other'); otherwise please verify your 'Column Containing First Allele' and 'Number of Loci' input "
    "specifications.";
constexpr const char* kTooLarge =
    ", a number too large for an allele (the largest is 2147483647). Please verify your 'Column Containing First "
    "Allele', 'Number of Loci' and 'Missing Data Symbol' input specifications.";
constexpr const char* kBase =
    ", a base. Alleles must be numbers: please recode the bases as numbers (for instance A, C, G, T as 1, 2, 3, 4).";

struct AlleleCase {
    const char* name;
    const char* missing;
    std::vector<Cell> cells;  // rows 2 and 3, two allele columns (2 and 3) each
    const char* refused;      // what the message says of the cell, "" when every cell passes
    const char* why = kNotANumber;
};

void PrintTo(const AlleleCase& c, std::ostream* os) { *os << c.name; }

class ImportAlleleCells : public ::testing::TestWithParam<AlleleCase> {};

TEST_P(ImportAlleleCells, NumbersAndTheMissingSymbolPass) {
    const AlleleCase& c = GetParam();
    AnsweringHost host;
    Session session(host);
    SpecForm& form = session.form<SpecForm>();
    form.txtLociNumImport.setText("1");
    form.txtFirstAllele.setText("2");
    RawTable& table = session.table;
    table.reset(3, 3);
    table.setMissingCode(c.missing);
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        const auto row = static_cast<std::int32_t>(2 + i / 2), col = static_cast<std::int32_t>(2 + i % 2);
        const Cell& cell = c.cells[i];
        if (cell.kind == Cell::Null) table.setNull(row, col);
        else if (cell.kind == Cell::Number) table.setNumber(row, col, cell.text);
        else table.setText(row, col, cell.text);
    }
    const bool passed = checkAlleleCells(form, table);
    if (!*c.refused) {
        EXPECT_TRUE(passed);
        EXPECT_TRUE(host.messages.empty());
        return;
    }
    EXPECT_FALSE(passed);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], std::string("Data Error: The allele cell in ") + c.refused + c.why);
}

const Cell n150{Cell::Text, "150"};
const std::string digits310 = "1" + std::string(309, '0');

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportAlleleCells,
    ::testing::Values(
        AlleleCase{"NumbersAndTheSymbol", "0", {n150, {Cell::Text, "0"}, {Cell::Text, " 152 "}, {Cell::Text, "1e3"}},
                   ""},
        AlleleCase{"TypedNumbers", "0", {{Cell::Number, "150"}, {Cell::Number, "7.5"}, n150, n150}, ""},
        AlleleCase{"OtherSymbol", "-9", {n150, {Cell::Text, "-9"}, {Cell::Text, "NA"}, n150},
                   "row 3, column 2 holds \"NA\""},
        AlleleCase{"StrayQuestionMarkUnderZero", "0", {n150, {Cell::Text, "0"}, n150, {Cell::Text, "?"}},
                   "row 3, column 3 holds \"?\""},
        AlleleCase{"DecimalComma", "0", {n150, {Cell::Text, "12,5"}, n150, n150}, "row 2, column 3 holds \"12,5\""},
        AlleleCase{"EmptyCellUnderEmpty", "", {n150, {Cell::Text, ""}, {Cell::Text, ""}, n150}, ""},
        AlleleCase{"EmptyCellUnderZero", "0", {n150, n150, {Cell::Text, ""}, n150}, "row 3, column 2 is empty"},
        AlleleCase{"NullUnderEmpty", "", {n150, {Cell::Null, ""}, n150, n150}, "row 2, column 3 holds a null value"},
        AlleleCase{"FirstInRowOrder", "0", {n150, {Cell::Text, "b"}, {Cell::Text, "a"}, n150},
                   "row 2, column 3 holds \"b\""},
        // No allele size is negative: another program's missing code, unless
        // it is the symbol.
        AlleleCase{"NegativeUnderZero", "0", {n150, {Cell::Text, "0"}, {Cell::Text, "-9"}, n150},
                   "row 3, column 2 holds \"-9\"", kNegative},
        AlleleCase{"TypedNegative", "0", {n150, {Cell::Number, "-7.5"}, n150, n150},
                   "row 2, column 3 holds \"-7.5\"", kNegative},
        AlleleCase{"NegativeBelowAnyNumber", "0", {n150, {Cell::Text, " -1e999"}, n150, n150},
                   "row 2, column 3 holds \" -1e999\"", kNegative},
        AlleleCase{"MinusZero", "?", {n150, {Cell::Text, "-0"}, n150, n150}, ""},
        // The writers hold an allele as a 32-bit whole number, rounded halves
        // to even.
        AlleleCase{"LargestAllele", "0", {{Cell::Text, "2147483647"}, {Cell::Text, "2147483647.4"}, n150, n150},
                   ""},
        AlleleCase{"RoundsBeyondTheLargest", "0", {n150, {Cell::Text, "2147483647.5"}, n150, n150},
                   "row 2, column 3 holds \"2147483647.5\"", kTooLarge},
        AlleleCase{"TooLargeForTheWriters", "0", {n150, n150, {Cell::Number, "3000000000"}, n150},
                   "row 3, column 2 holds \"3000000000\"", kTooLarge},
        AlleleCase{"TooLargeForAnyNumber", "0", {n150, {Cell::Text, "1e999"}, n150, n150},
                   "row 2, column 3 holds \"1e999\"", kTooLarge},
        AlleleCase{"BeyondDouble", "0", {n150, {Cell::Text, "1.8e308"}, n150, n150},
                   "row 2, column 3 holds \"1.8e308\"", kTooLarge},
        AlleleCase{"ManyDigitsCutInTheMessage", "0", {n150, {Cell::Text, digits310.c_str()}, n150, n150},
                   "row 2, column 3 holds \"1000000000000000000000000000000000000000...\"", kTooLarge},
        // Bases are no allele numbers, whatever the columns.
        AlleleCase{"Base", "0", {n150, n150, {Cell::Text, "G"}, {Cell::Text, "T"}},
                   "row 3, column 2 holds \"G\"", kBase},
        AlleleCase{"LowerCaseLetterIsNoBase", "0", {n150, {Cell::Text, "a"}, n150, n150},
                   "row 2, column 3 holds \"a\""},
        // Characters that cannot be seen are shown.
        AlleleCase{"NoBreakSpace", "0", {n150, {Cell::Text, "150\u00a0"}, n150, n150},
                   "row 2, column 3 holds \"150<no-break space>\""},
        AlleleCase{"TabInside", "0", {n150, {Cell::Text, "15\t0"}, n150, n150},
                   "row 2, column 3 holds \"15<tab>0\""},
        AlleleCase{"ZeroWidthSpace", "0", {n150, {Cell::Text, "\u200b150"}, n150, n150},
                   "row 2, column 3 holds \"<zero-width space>150\""},
        AlleleCase{"ControlCharacter", "0", {n150, {Cell::Text, "150\x01"}, n150, n150},
                   "row 2, column 3 holds \"150<U+0001>\""},
        // Format characters show as nothing: each is named by its code.
        AlleleCase{"MongolianVowelSeparator", "0", {n150, {Cell::Text, "150\u180e"}, n150, n150},
                   "row 2, column 3 holds \"150<U+180E>\""},
        AlleleCase{"InterlinearAnnotationAnchor", "0", {n150, {Cell::Text, "\ufff9150"}, n150, n150},
                   "row 2, column 3 holds \"<U+FFF9>150\""},
        AlleleCase{"LanguageTag", "0", {n150, {Cell::Text, "150\U000e0001"}, n150, n150},
                   "row 2, column 3 holds \"150<U+E0001>\""},
        AlleleCase{"ArabicNumberSign", "0", {n150, {Cell::Text, "\u0600150"}, n150, n150},
                   "row 2, column 3 holds \"<U+0600>150\""},
        AlleleCase{"TagLetter", "0", {n150, {Cell::Text, "150\U000e0041"}, n150, n150},
                   "row 2, column 3 holds \"150<U+E0041>\""},
        AlleleCase{"MusicalSymbolBeginBeam", "0", {n150, {Cell::Text, "150\U0001d173"}, n150, n150},
                   "row 2, column 3 holds \"150<U+1D173>\""},
        // A visible character beside them is shown as it is.
        AlleleCase{"VisibleNeighbour", "0", {n150, {Cell::Text, "150\ufffc"}, n150, n150},
                   "row 2, column 3 holds \"150\ufffc\""},
        // Padded zeros under a number symbol are the symbol; under a symbol
        // that is no number they are an allele 0.
        AlleleCase{"PaddedZerosUnderZero", "0", {n150, {Cell::Text, "000"}, {Cell::Text, "00"}, {Cell::Text, "0.0"}},
                   ""},
        AlleleCase{"PaddedNegativeSymbol", "-9", {n150, {Cell::Text, "-09"}, {Cell::Number, "-9"}, n150}, ""},
        AlleleCase{"OtherNegativeUnderANegativeSymbol", "-9", {n150, {Cell::Text, "-09"}, {Cell::Text, "-8"}, n150},
                   "row 3, column 2 holds \"-8\"", kNegative},
        AlleleCase{"ByteThatIsNoCharacter", "0", {n150, {Cell::Text, "150\xff"}, n150, n150},
                   "row 2, column 3 holds \"150<byte FF>\""}),
    [](const auto& p) { return std::string(p.param.name); });

// A database gives an empty field as a null. Under "Empty" it is missing, as
// an empty cell of a text or a worksheet is; under any other symbol it
// stays what it is, and is refused. Only the allele cells of the data rows
// change: a null elsewhere keeps its meaning for the writers.
TEST(ImportNullAlleles, AreMissingUnderEmptyOnly) {
    for (const char* missing : {"", "0"}) {
        SCOPED_TRACE(std::string("missing symbol \"") + missing + "\"");
        AnsweringHost host;
        Session session(host);
        SpecForm& form = session.form<SpecForm>();
        form.txtLociNumImport.setText("1");
        form.txtFirstAllele.setText("2");
        form.txtLineStart.setText("2");
        RawTable& table = session.table;
        table.reset(3, 3);
        table.setMissingCode(missing);
        table.setNull(1, 2);  // the heading row
        table.setNull(2, 1);  // an option column
        table.setText(2, 2, "150");
        table.setNull(2, 3);
        table.setNumber(3, 2, "152");
        table.setNumber(3, 3, "150");
        makeNullAllelesMissing(form, table);
        EXPECT_TRUE(table.isNull(1, 2));
        EXPECT_TRUE(table.isNull(2, 1));
        const bool passed = checkAlleleCells(form, table);
        if (!*missing) {
            EXPECT_TRUE(passed);
            EXPECT_TRUE(table.isMissing(2, 3));
            EXPECT_FALSE(table.isNull(2, 3));
        } else {
            EXPECT_FALSE(passed);
            EXPECT_TRUE(table.isNull(2, 3));
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0],
                      std::string("Data Error: The allele cell in row 2, column 3 holds a null value") + kNotANumber);
        }
    }
}

}  // namespace
}  // namespace moltra::test
