#include "app/import_checks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/spec_form.h"
#include "core/allele_numbers.h"
#include "core/numbers.h"
#include "core/raw_table.h"
#include "core/run_failure.h"
#include "core/utf8.h"
#include "session/messages.h"

namespace fs = std::filesystem;

namespace moltra {

namespace {

struct ColumnMessage {
    int option;
    const char* subject;  // the first sentence up to "is specified as ..."
    const char* name;     // the setting the user is asked to change
};

// In the order the options are checked.
constexpr std::array<ColumnMessage, 12> kColumnMessages = {{
    {kPopCol, "The Population Identification Column", "Population Identification"},
    {kIndCol, "The Individual Identification Column", "Individual Identification"},
    {kCohortCol, "The column containing Cohort/Birth", "Cohort/Birth"},
    {kDeathCol, "The column containing Death", "Death"},
    {kSexCol, "The column containing Sex", "Sex"},
    {kParent1Col, "The column containing Known Parent 1", "Known Parent 1"},
    {kParent2Col, "The column containing Known Parent 2", "Known Parent 2"},
    {kSpatial1Col, "The column containing Spatial Data 1", "Spatial Data 1"},
    {kSpatial2Col, "The column containing Spatial Data 2", "Spatial Data 2"},
    {kSampleCol, "The column containing Sample Number", "Sample Number"},
    {kStrataCol, "The column containing Multi-Strata Data", "Multi-Strata Data"},
    {kGroupCol, "The column containing Group Data", "Group Data"},
}};

// The options whose column is also refused beyond the table's last column;
// the later ones are read only where they lie before the alleles.
bool boundChecked(int option) { return option >= kPopCol && option <= kSpatial2Col; }

// The options whose cells name individuals: no other option's values can be
// meant as names, nor these as another option's values.
bool namesIndividuals(int option) { return option == kIndCol || option == kParent1Col || option == kParent2Col; }

// "The column containing Sex" as the end of a sentence: "the column containing Sex".
std::string lowerFirst(const char* subject) {
    std::string text = subject;
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Missing-data list items, in list order, and the symbols they stand for.
constexpr std::array<const char*, 3> kMissingSymbols = {"0", "?", ""};
// Delimiter list items, in list order, and the characters they stand for.
constexpr std::array<const char*, 4> kDelimiters = {" ", "\t", ",", ";"};

// A folder named with no file in it counts as a path to something when the
// folder holds any (visible) file at all; the missing choice is caught later.
bool folderHoldsAFile(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        std::string name = it->path().filename().string();
        if (it->is_regular_file(ec2) && !name.empty() && name[0] != '.') return true;
    }
    return false;
}

bool sourceExists(const SpecForm& form) {
    if (form.File1.fileName().empty()) return folderHoldsAFile(form.browser.folder());
    std::error_code ec;
    return fs::is_regular_file(form.browser.chosenPath(), ec);
}

void stop(SpecForm& form, const std::string& text, ui::MsgIcon icon, const char* title, ui::Control* focus = nullptr) {
    form.host().msgBox(text, ui::MsgButtons::OK, icon, title);
    if (focus) focus->setFocus();
}

// A character that shows as nothing, or as a blank like any other, in a
// message: its name, or its code point, in angle brackets.
const char* invisibleName(char32_t c) {
    switch (c) {
        case 0x00: return "NUL";
        case 0x09: return "tab";
        case 0x0A: return "line feed";
        case 0x0D: return "carriage return";
        case 0xA0: return "no-break space";
        case 0xAD: return "soft hyphen";
        case 0x2007: return "figure space";
        case 0x200B: return "zero-width space";
        case 0x200C: return "zero-width non-joiner";
        case 0x200D: return "zero-width joiner";
        case 0x202F: return "narrow no-break space";
        case 0x2060: return "word joiner";
        case 0xFEFF: return "byte-order mark";
        default: return nullptr;
    }
}

// Controls, spaces other than the plain blank, and the format characters
// (Unicode's general category Cf, as of Unicode 15.1: marks of direction,
// joiners, interlinear annotation, tags ...), which show as nothing. U+180E
// is one of them, though tables before Unicode 6.3 call it a space.
bool invisible(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kInvisible[] = {
        {0x0000, 0x001F},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
        {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x1680, 0x1680},
        {0x180E, 0x180E},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},   {0x3000, 0x3000},
        {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    for (const Range& r : kInvisible)
        if (c <= r.last) return c >= r.first;
    return false;
}

// The text with each invisible character shown ("150<no-break space>"), and
// each byte that is no UTF-8 as its value.
std::string visibleText(std::string_view text) {
    std::string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const int length = utf8::decode(bytes + i, text.size() - i, c);
        if (length <= 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "<byte %02X>", bytes[i]);
            out += hex;
            ++i;
            continue;
        }
        if (!invisible(c)) {
            out.append(text.substr(i, static_cast<std::size_t>(length)));
        } else if (const char* name = invisibleName(c)) {
            out += '<';
            out += name;
            out += '>';
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
            out += code;
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Why an allele cell is refused; None when it passes.
enum class Refusal : std::uint8_t { None, NotANumber, Negative, TooLarge, Base };

// A single base, as a sequence gives it (capitals: a lower-case letter is
// as often a label).
bool isBase(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text.size() == 1 && std::strchr("ACGT", text[0]) != nullptr;
}

// Why a text that is not the missing symbol is refused as an allele.
Refusal judgeAllele(std::string_view text) {
    switch (judgeAlleleNumber(text)) {
        case AlleleNumber::Whole:
            return Refusal::None;
        case AlleleNumber::Negative:
            return Refusal::Negative;
        case AlleleNumber::TooLarge:
            return Refusal::TooLarge;
        case AlleleNumber::NotANumber:
            break;
    }
    return isBase(text) ? Refusal::Base : Refusal::NotANumber;
}

// The end of the message about a refused cell, after "The allele cell in
// row R, column C".
std::string refusalText(Refusal why, const RawTable& table, std::int32_t row, std::int32_t col) {
    const std::string_view text = table.text(row, col);
    // A long text would stretch the box past the screen.
    constexpr std::size_t kShown = 40;
    const std::size_t cut = textCutPoint(text, kShown);
    const std::string shown = "\"" + visibleText(text.substr(0, cut)) + (cut < text.size() ? "...\"" : "\"");
    switch (why) {
        case Refusal::None:
        case Refusal::NotANumber: break;
        case Refusal::Negative:
            return " holds " + shown + alleleNumberReason(AlleleNumber::Negative) +
                   ". If it marks missing data, enter it as the 'Missing Data Symbol' (item 'Other'); otherwise "
                   "please verify your 'Column Containing First Allele' and 'Number of Loci' input specifications.";
        case Refusal::TooLarge:
            return " holds " + shown + alleleNumberReason(AlleleNumber::TooLarge) +
                   ". Please verify your 'Column Containing First Allele', 'Number of Loci' and 'Missing Data "
                   "Symbol' input specifications.";
        case Refusal::Base:
            return " holds " + shown +
                   ", a base. Alleles must be numbers: please recode the bases as numbers (for instance A, C, G, T "
                   "as 1, 2, 3, 4).";
    }
    const std::string what = table.isNull(row, col) ? " holds a null value"
                             : text.empty()         ? " is empty"
                                                    : " holds " + shown;
    return what +
           ", which is neither a number nor the missing data symbol. Please verify your 'Column Containing First "
           "Allele', 'Number of Loci' and 'Missing Data Symbol' input specifications.";
}

}  // namespace

std::optional<ImportPlan> checkImport(SpecForm& form, RawTable& table) {
    const RawDataSpec spec(form);

    if (!sourceExists(form)) {
        stop(form, "The specified raw data file is unable to be found.", ui::MsgIcon::Information, "Pathway Error");
        return std::nullopt;
    }
    // A worksheet or table choice is still open: the user finishes it first.
    if (form.frmExcel.visible() || form.frmAccess.visible()) return std::nullopt;

    // An option column inside the allele block would be read twice: once as
    // the option and once as an allele, which every writer then codes. An
    // identifier or a parent on the column of another option gives one of
    // them the other's values (every individual named after its
    // population); the other options may well mean one column (a group per
    // population, strata by population) and are read from it alike.
    std::vector<std::pair<const ColumnMessage*, std::int32_t>> taken;
    for (const ColumnMessage& m : kColumnMessages) {
        if (!spec.ticked(m.option)) continue;
        const std::int32_t column = spec.value(m.option);
        const std::int32_t firstAllele = spec.firstAlleleColumn();
        // Wide enough for any two boxes: absurd ones are named further on.
        const std::int64_t lastAllele = std::int64_t{firstAllele} - 1 + 2 * std::int64_t{spec.lociCount()};
        std::string text;
        if (column >= firstAllele && column <= lastAllele) {
            // Options lie beside the alleles, so an option inside them most
            // often means the alleles were placed wrongly.
            text = std::string(m.subject) +
                   " is specified as a value occurring within the genotypic data.\r\rPlease verify your 'Column "
                   "Containing First Allele' input specification, which is the most probable cause, or change the " +
                   m.name + " specification.";
        } else if (boundChecked(m.option) && column > spec.colCount()) {
            text =
                std::string(m.subject) + " is specified as a value occurring after the genotypic data.\r\r" +
                (spec.ticked(kAddCols) ? "Please either change the # Columns After Allelic Data option, or change the "
                                       : "Please use the # Columns After Allelic Data option, or change the ") +
                m.name + " specification.";
        } else {
            const auto same = std::find_if(taken.begin(), taken.end(), [&](const auto& earlier) {
                return earlier.second == column && (namesIndividuals(m.option) || namesIndividuals(earlier.first->option));
            });
            if (same == taken.end()) {
                taken.emplace_back(&m, column);
                continue;
            }
            const ColumnMessage& other = *same->first;
            text = std::string(m.subject) + " is specified as the same column as " + lowerFirst(other.subject) +
                   ".\r\rPlease change the " + other.name + " or the " + m.name + " specification.";
        }
        stop(form, text, ui::MsgIcon::Critical, "Column Location Error");
        return std::nullopt;
    }

    if (spec.ticked(kAddCols)) {
        const bool empty = form.txtAddCol.text().empty();
        if (empty || !isNumeric(form.txtAddCol.text())) {
            if (!empty) form.txtAddCol.setText("");
            stop(form,
                 "Please either enter a number for additional columns located after the allelic data, or select "
                 "'NO' for additional columns.",
                 ui::MsgIcon::Critical, "Column Entry Error", &form.txtAddCol);
            return std::nullopt;
        }
    }

    if (spec.ticked(kMissing)) {
        if (form.cmbMissingData.text() == "Other" && table.missingCode().empty()) {
            stop(form, "Please specify a missing data symbol or change your missing data symbol selection.",
                 ui::MsgIcon::None, "No Missing Data Symbol", &form.cmbMissingData);
            return std::nullopt;
        }
        const int item = form.cmbMissingData.listIndex();
        if (item >= 0 && item < static_cast<int>(kMissingSymbols.size()))
            table.setMissingCode(kMissingSymbols[static_cast<std::size_t>(item)]);
    } else {
        table.setMissingCode("~");
    }

    if (form.cmbDelimit.enabled() && form.cmbDelimit.text() == "Other" && form.delimChar.empty()) {
        stop(form, "Please specify a delimeter or change your delimiter selection.", ui::MsgIcon::None, "No Delimiter",
             &form.cmbDelimit);
        return std::nullopt;
    }
    const int delimiter = form.cmbDelimit.listIndex();
    if (delimiter >= 0 && delimiter < static_cast<int>(kDelimiters.size()))
        form.delimChar = kDelimiters[static_cast<std::size_t>(delimiter)];

    if (form.File1.listIndex() < 0) {
        stop(form, "Please select a file to import.", ui::MsgIcon::Critical, "No File Selected", &form.File1);
        return std::nullopt;
    }
    const FileType kind = spec.fileType();
    if (kind == FileType::Excel && form.lstExcelSheets.listIndex() < 0) {
        stop(form, "Please select an Excel spreadsheet to import.", ui::MsgIcon::Critical, "No Spreadsheet Selected",
             &form.File1);
        return std::nullopt;
    }
    if (kind == FileType::Access && form.lstAccessFile.listIndex() < 0) {
        stop(form, "Please select an Access table or query to import.", ui::MsgIcon::Critical,
             "No Table or Query Selected", &form.File1);
        return std::nullopt;
    }

    return ImportPlan{kind, form.browser.chosenPath(), spec.colCount()};
}

void makeNullAllelesMissing(const SpecForm& form, RawTable& table) {
    if (!table.missingCode().empty()) return;
    const RawDataSpec spec(form);
    const std::int32_t first = spec.firstAlleleColumn();
    const std::int32_t count = checkedMul(spec.lociCount(), 2);
    if (count <= 0) return;
    std::vector<std::uint32_t> keys(static_cast<std::size_t>(count));
    for (std::int32_t row = spec.firstDataRow(); row <= table.lastRow(); ++row) {
        table.keys(row, first, count, keys.data());
        for (std::int32_t i = 0; i < count; ++i)
            if (keys[static_cast<std::size_t>(i)] == RawTable::nullKey()) table.setText(row, first + i, "");
    }
}

void refuseNulCells(const RawTable& table, const std::string& source) {
    // Each distinct text is looked at once; the cells only when one holds it.
    std::vector<std::uint8_t> holdsNul(table.keyCount());
    bool any = false;
    for (std::size_t key = 0; key < holdsNul.size(); ++key) {
        if (key == RawTable::nullKey()) continue;
        const std::string_view text = table.keyText(static_cast<std::uint32_t>(key));
        if (std::memchr(text.data(), '\0', text.size())) holdsNul[key] = any = true;
    }
    if (!any) return;
    for (std::int32_t row = 1; row <= table.lastRow(); ++row)
        for (std::int32_t col = 1; col <= table.colCount(); ++col) {
            const std::uint32_t key = table.key(row, col);
            if (key >= holdsNul.size() || !holdsNul[key]) continue;
            throw RunFailure(RunFailure::Kind::Other,
                             "The cell in row " + std::to_string(table.sourceRow(row)) + ", column " +
                                 std::to_string(col) + " of '" + source + "' holds \"" +
                                 visibleText(table.text(row, col)) + "\": a NUL character, which no text holds.");
        }
}

bool checkAlleleCells(SpecForm& form, const RawTable& table) {
    const RawDataSpec spec(form);
    const std::int32_t first = spec.firstAlleleColumn();
    const std::int32_t count = checkedMul(spec.lociCount(), 2);
    if (count <= 0) return true;
    // A table repeats a few allele texts millions of times: each distinct
    // text is judged once, so a row is a run of byte loads, and only a row
    // holding a refused cell is looked at again. A database's null is no
    // empty text: it is refused here unless "Empty" made it missing before.
    std::vector<std::uint8_t> refused(table.keyCount());
    for (std::uint32_t key = 0; key < refused.size(); ++key)
        refused[key] = static_cast<std::uint8_t>(key == RawTable::nullKey() ? Refusal::NotANumber
                                                 : table.isMissingKey(key)  ? Refusal::None
                                                                            : judgeAllele(table.keyText(key)));
    std::vector<std::uint32_t> keys(static_cast<std::size_t>(count));
    for (std::int32_t row = spec.firstDataRow(); row <= table.lastRow(); ++row) {
        table.keys(row, first, count, keys.data());
        std::uint8_t any = 0;
        for (const std::uint32_t key : keys) any |= refused[key];
        if (!any) continue;
        for (std::int32_t i = 0; i < count; ++i) {
            const auto why = static_cast<Refusal>(refused[keys[static_cast<std::size_t>(i)]]);
            if (why == Refusal::None) continue;
            const std::int32_t col = first + i;
            inform(form.host(), "Data Error",
                   "The allele cell in row " + std::to_string(table.sourceRow(row)) + ", column " +
                       std::to_string(col) + refusalText(why, table, row, col));
            return false;
        }
    }
    return true;
}

}  // namespace moltra
