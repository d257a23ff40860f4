#include "formats/conversion/converted_layout.h"

#include <cctype>
#include <limits>

#include "app/output_form.h"
#include "app/session.h"
#include "app/spec_form.h"
#include "core/numbers.h"
#include "core/run_failure.h"
#include "formats/conversion/conversion_form.h"
#include "ui/file_lists.h"

namespace moltra::conversion {

namespace {

// A converted table larger than this many cells cannot come from a real
// file; refusing it keeps a miscounted header from exhausting memory.
constexpr std::int64_t kMaxCells = std::int64_t{1} << 27;
// More populations than this cannot all be named, nor come from a file.
constexpr std::int64_t kMaxPopulations = std::int64_t{1} << 22;

[[noreturn]] void notAFileOfTheFormat(const std::string& why) { throw RunFailure(RunFailure::Kind::Other, why); }

}  // namespace

std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    const std::size_t n = line.size();
    std::size_t i = 0;
    for (;;) {
        while (i < n && isBlankOrTab(line[i])) ++i;
        std::string field;
        if (i < n && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                field = std::string(line.substr(i + 1));
                i = n;
            } else {
                field = std::string(line.substr(i + 1, close - i - 1));
                i = close + 1;
                std::size_t comma = line.find(',', i);
                i = comma == std::string_view::npos ? n : comma;
            }
        } else {
            std::size_t comma = line.find(',', i);
            if (comma == std::string_view::npos) comma = n;
            std::size_t end = comma;
            while (end > i && isBlankOrTab(line[end - 1])) --end;
            field = std::string(line.substr(i, end - i));
            i = comma;
        }
        fields.push_back(std::move(field));
        if (i >= n) return fields;
        ++i;  // past the comma
    }
}

std::vector<std::string_view> splitTokens(std::string_view line, std::string_view more) {
    auto separates = [more](char c) { return isBlankOrTab(c) || more.find(c) != std::string_view::npos; };
    std::vector<std::string_view> tokens;
    std::size_t p = 0;
    while (p < line.size()) {
        if (separates(line[p])) {
            ++p;
            continue;
        }
        std::size_t end = p;
        while (end < line.size() && !separates(line[end])) ++end;
        tokens.push_back(line.substr(p, end - p));
        p = end;
    }
    return tokens;
}

FieldReader::FieldReader(const std::filesystem::path& path) : lines_(path) {}

bool FieldReader::fillFromNextLine() {
    std::string_view line;
    if (!lines_.next(line)) return false;
    for (std::string& f : splitFields(line)) pending_.push_back(std::move(f));
    return true;
}

bool FieldReader::next(std::string& field) {
    if (pending_.empty() && !fillFromNextLine()) return false;
    field = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

bool FieldReader::atEnd() { return pending_.empty() && !fillFromNextLine(); }

std::int32_t tokenValue(std::string_view token) {
    return wholeNumber(token, "'" + std::string(token) + "' in the file");
}

std::int32_t leadingDigits(std::string_view text, std::string_view what) {
    std::size_t end = 0;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
    if (end == 0)
        notAFileOfTheFormat("The " + std::string(what) + " '" + std::string(text) + "' does not start with a number.");
    return wholeNumber(text.substr(0, end), what);
}

std::filesystem::path chosenFile(Session& session) {
    ConversionForm& form = session.form<ConversionForm>();
    return ui::joinPath(form.File1.path(), form.File1.fileName());
}

void sizeConvertedTable(Session& session, std::int64_t individuals, std::int64_t loci) {
    if (individuals < 0 || loci < 0) notAFileOfTheFormat("The file announces a negative number of rows or loci.");
    const std::int64_t lastRow = individuals + 1;
    const std::int64_t colCount = 2 * loci + 2;
    if (lastRow > std::numeric_limits<std::int32_t>::max() || colCount > std::numeric_limits<std::int32_t>::max() ||
        (lastRow + 1) * (colCount + 1) > kMaxCells)
        notAFileOfTheFormat("A table of " + std::to_string(lastRow) + " rows and " + std::to_string(colCount) +
                            " columns does not fit in memory.");
    RawTable& table = session.table;
    table.reset(static_cast<std::int32_t>(lastRow), static_cast<std::int32_t>(colCount));
    table.setText(1, 1, "Population");
    table.setText(1, 2, "Individual");
}

void writeNumberedLocusHeadings(Session& session, std::int32_t loci) {
    for (std::int32_t k = 1; k <= loci; ++k) {
        const std::string stem = "Locus-" + std::to_string(k);
        session.table.setText(1, 2 * k + 1, stem + "-1");
        session.table.setText(1, 2 * k + 2, stem + "-2");
    }
}

void writeLocusHeading(Session& session, std::int32_t locus, std::string_view name) {
    session.table.setText(1, 2 * locus + 1, name);
    session.table.setText(1, 2 * locus + 2, name);
}

void setAllele(Session& session, std::int32_t row, std::int32_t col, std::int32_t value) {
    session.table.setNumber(row, col, std::to_string(value));
}

void sizePopulationNames(Session& session, std::int64_t popNum) {
    if (popNum < 0 || popNum > kMaxPopulations)
        notAFileOfTheFormat("The file announces " + std::to_string(popNum) + " populations.");
    auto& runs = session.data.runs;
    runs.popNum = static_cast<std::int32_t>(popNum);
    runs.popIDs.assign(static_cast<std::size_t>(popNum) + 1, std::string());
}

void finishConversion(Session& session, std::int32_t lociNum) {
    SpecForm& spec = session.form<SpecForm>();
    spec.txtLociNumImport.setText(std::to_string(lociNum));
    spec.chkOpt[kHeadingRow].setValue(1);
    spec.txtLociNameLine.setText("1");
    spec.txtLineStart.setText("2");
    spec.chkOpt[kPopCol].setValue(1);
    spec.txtPopID.setText("1");
    spec.chkOpt[kIndCol].setValue(1);
    spec.txtIndIDCol.setText("2");
    spec.txtFirstAllele.setText("3");
    spec.chkOpt[kMissing].setValue(1);
    spec.cmbMissingData.setListIndex(0);

    ConversionForm& conversion = session.form<ConversionForm>();
    OutputForm& out = session.form<OutputForm>();
    out.txtFolder.setText(conversion.txtFolder.text());
    out.txtFilename.setText(conversion.txtFilename.text());

    session.table.missingCode = "0";
}

}  // namespace moltra::conversion
