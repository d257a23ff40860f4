// MIGRATE: the microsatellite input file, populations with their sizes and
// names, individuals under 10-character names, alleles as repeat numbers or
// fragment lengths (with a "#M" line of repeat sizes), the user's choice.
#include "writers/writers.h"

#include <optional>
#include <string>

#include "core/numbers.h"
#include "core/output_file.h"
#include "core/per_text.h"
#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/repeat_counts.h"
#include "dataset/repeat_motif_dialog.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {


// The "#M" line: the repeat size of every locus as the user accepted it in
// the repeat-motif dialog. Loci beyond the dialog's rows (or a run that did
// not show it) take the size the allele lists inferred.
std::string repeatSizeLine(Session& session, const RawColumns& layout) {
    auto* dialog = session.loaded<dataset::RepeatMotifDialog>();
    const auto& sizes = dataset::runAlleles(session).repeatSize;
    std::string line = "#M";
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        line.push_back(' ');
        if (dialog && L <= dataset::RepeatMotifDialog::kRows)
            line += dialog->txtRepeat[L - 1].text();
        else
            line += std::to_string(static_cast<std::size_t>(L) < sizes.size() ? sizes[static_cast<std::size_t>(L)] : 1);
    }
    return line;
}

// MIGRATE reads the first 10 characters as the name: the identifier, its
// blanks made "_" (a blank reads as the end of a name), cut
// (kept distinct) or filled to 10, or "Ind-" and the row's number filled to
// 10 (never cut).
void appendName(std::string& line, const RawTable& table, const RawColumns& layout, std::int32_t row,
                const CutNames& ids) {
    if (layout.hasIdentifiers) {
        line += common::fixedWidth(ids(table.text(row, layout.idColumn)), 10);
        return;
    }
    line += "Ind-";
    line += std::to_string(layout.rowNumber(row));
    padToLength(line, 10);
}

// The fragment length of a cell: its value as a whole number.
class FragmentLengths {
public:
    explicit FragmentLengths(const RawTable& table) : table_(table), wholes_(table) {}
    std::int32_t of(std::int32_t locus, std::int32_t row, std::int32_t col) {
        const auto& whole = wholes_.of(row, col, [](std::string_view text) -> std::optional<std::int32_t> {
            auto v = parseNumber(text);
            if (!v) return std::nullopt;
            return wholeNumber(*v);
        });
        if (!whole)
            throw RunFailure(RunFailure::Kind::NotANumber,
                             dataset::RepeatCounts::alleleWhere(table_, row, col, locus) +
                                 " is not a number, so it cannot be written as a fragment length.");
        return *whole;
    }

private:
    const RawTable& table_;
    PerText<std::optional<std::int32_t>> wholes_;
};

}  // namespace

void Migrate(Session& session) {
    const bool repeatNumbers =
        session.host().msgBox("Do you wish to use repeat number? (No returns fragment length)", ui::MsgButtons::YesNo,
                              ui::MsgIcon::Question, "Output Allele Format") == ui::MsgAnswer::Yes;

    const RawColumns layout = session.columns();
    const RawTable& table = session.table;
    LineWriter out(common::outputPath(session, "-MIGRATE.txt"));
    dataset::popCount(session);
    const auto& runs = session.data.runs;

    out.put(static_cast<long long>(runs.popNum)).put(' ').put(static_cast<long long>(layout.loci)).put(" / ");
    out.line(outputBaseName(session));
    if (!repeatNumbers) out.line(repeatSizeLine(session, layout));

    dataset::RepeatCounts counts(table, dataset::runAlleles(session), layout.loci);
    FragmentLengths lengths(table);
    auto appendAllele = [&](std::string& line, std::int32_t L, std::int32_t row, std::int32_t col) {
        if (table.isMissing(row, col))
            line.push_back('?');
        else if (repeatNumbers)
            line += std::to_string(static_cast<long long>(counts.wholeCount(L, row, col)) + 1);
        else
            line += std::to_string(lengths.of(L, row, col));
    };
    auto populationLine = [&](std::int32_t run) {
        out.put(static_cast<long long>(common::runSize(runs, run))).put(' ');
        out.line(runs.popIDs[static_cast<std::size_t>(run)]);
    };

    // MIGRATE and the converters that read its files split a name at a blank.
    const CutNames ids = common::identifierCuts(table, layout, 10, common::Blanks::Underscore);
    common::RunCursor cursor(runs);
    if (runs.popNum >= 1) populationLine(1);
    std::string line;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (cursor.enter(r)) populationLine(cursor.run());
        line.clear();
        appendName(line, table, layout, r, ids);
        for (std::int32_t L = 1; L <= layout.loci; ++L) {
            const std::int32_t col = layout.alleleColumn(L);
            line.push_back(' ');
            appendAllele(line, L, r, col);
            line.push_back('/');
            appendAllele(line, L, r, col + 1);
        }
        out.line(line);
    }
    out.close();
}

}  // namespace moltra
