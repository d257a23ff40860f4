// SPAGEDI: counts, distance classes, headings and one line per individual
// with its population, spatial coordinates and repeat-count genotypes.
// Rebuilds the allele lists first.
#include "writers/writers.h"

#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

constexpr std::size_t kNameWidth = 15;

// The number of spatial coordinates each individual carries.
int spatialCount(const RawColumns& layout) { return (layout.hasSpatial1 ? 1 : 0) + (layout.hasSpatial2 ? 1 : 0); }

// The distance-class line: "-" and the number of spatial groups as the
// user typed it, or "0" when there are none. A cancelled box or an answer
// that is not a number counts as no groups, like zero or a negative number.
// Blanks around the number and a plus sign are dropped: "- 3" or "-+3"
// would not read as a number.
std::string distanceClasses(Session& session, const RawColumns& layout) {
    if (spatialCount(layout) == 0) return "0";
    auto answer = session.host().inputBox("How many spatial groups are there for your SPAGEDI input file?",
                                          "SPAGEDI Spatial Groups", "0");
    if (!answer) return "0";
    auto v = parseNumber(*answer);
    if (!v || !(*v > 0)) return "0";
    std::string_view typed = *answer;
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    if (!typed.empty() && typed.front() == '+') typed.remove_prefix(1);
    return "-" + std::string(typed);
}

// The heading of the identifier or population column, read from its box
// even when the option is not ticked; a box that names no column of the
// table gives the generic heading instead of ending the run.
std::string columnHeading(Session& session, const RawColumns& layout, bool ticked, std::int32_t column, int option,
                          const char* generic) {
    std::optional<std::int32_t> col;
    if (ticked) {
        col = column;
    } else if (auto v = parseNumber(session.spec().boxText(option)); v && std::fabs(*v) < 1e9) {
        const std::int32_t c = wholeNumber(*v);
        if (c >= 0 && c <= session.table.colCount()) col = c;
    }
    if (!col) return generic;
    return std::string(session.table.text(layout.headingRow, *col));
}

std::string headingLine(Session& session, const RawColumns& layout) {
    const RawTable& table = session.table;
    std::string line;
    if (layout.hasHeadings) {
        line = columnHeading(session, layout, layout.hasIdentifiers, layout.idColumn, kIndCol, "Individual");
        line += '\t';
        line += columnHeading(session, layout, layout.hasPopulations, layout.popColumn, kPopCol, "Population");
        if (layout.hasSpatial1) line.append("\t").append(table.text(layout.headingRow, layout.spatial1Column));
        if (layout.hasSpatial2) line.append("\t").append(table.text(layout.headingRow, layout.spatial2Column));
    } else {
        line = "Individual\tPopulation";
        if (layout.hasSpatial1) line += "\tSpatial1";
        if (layout.hasSpatial2) line += "\tSpatial2";
    }
    const auto names = common::locusNames(session, layout, common::Blanks::Keep);
    for (std::int32_t L = 1; L <= layout.loci; ++L) {
        line.push_back('\t');
        line += names[static_cast<std::size_t>(L - 1)];
    }
    return line;
}

}  // namespace

void Spagedi(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kSpatial);
    const RawTable& table = session.table;
    LineWriter out(common::outputPath(session, "-SPAGEDI.txt"));
    dataset::popCount(session);
    const auto& runs = session.data.runs;

    out.put("// ").put(outputBaseName(session)).endLine();
    out.put(static_cast<long long>(common::dataRowCount(layout))).put('\t').put(static_cast<long long>(runs.popNum));
    out.put('\t').put(static_cast<long long>(spatialCount(layout))).put('\t').put(static_cast<long long>(layout.loci));
    out.put("\t3\t2").endLine();
    out.line(distanceClasses(session, layout));
    out.line(headingLine(session, layout));

    // The run's lists keep the repeat sizes the user accepted in this run,
    // so the codes count in the user's units.
    common::RepeatCodes codes(table, dataset::runAlleles(session), layout.loci);
    // SPAGEDI reads 15 characters of each name: cut names stay distinct.
    const CutNames ids = common::identifierCuts(table, layout, kNameWidth, common::Blanks::Keep);
    const CutNames populations = common::populationCuts(runs, kNameWidth, common::Blanks::Keep);
    common::RunCursor cursor(runs);
    std::string line;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        cursor.enter(r);
        if (layout.hasIdentifiers)
            line = ids(table.text(r, layout.idColumn));
        else
            line = layout.indLabel(r);
        line.push_back('\t');
        line += populations(cursor.id());
        if (layout.hasSpatial1) line.append("\t").append(common::coordinateText(table.text(r, layout.spatial1Column)));
        if (layout.hasSpatial2) line.append("\t").append(common::coordinateText(table.text(r, layout.spatial2Column)));
        for (std::int32_t L = 1; L <= layout.loci; ++L) {
            line.push_back('\t');
            const std::int32_t c = layout.alleleColumn(L);
            // Each allele keeps its place: a missing first allele is "000"
            // before the code of the second.
            for (std::int32_t col : {c, c + 1}) {
                if (table.isMissing(r, col))
                    line += "000";
                else
                    codes.append(line, L, r, col);
            }
        }
        out.line(line);
    }
    out.line("END");
    out.close();
}

}  // namespace moltra
