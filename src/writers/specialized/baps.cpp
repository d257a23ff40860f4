// BAPS4: two lines of repeat counts per individual ending in its clustering
// unit (individual or population, the user's choice when there are several
// populations), with population name and index lists and coordinates.
#include "writers/writers.h"

#include <optional>
#include <string>

#include "core/output_file.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/repeat_counts.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

namespace {

struct Coordinates {
    std::int32_t col1 = 0, col2 = 0;
    void write(LineWriter& out, const RawTable& table, std::int32_t row) const {
        out.put(table.text(row, col1)).put('\t').put(table.text(row, col2)).endLine();
    }
};

// A number on a line of its own: a blank before and after it.
std::string numberLine(std::int64_t n) { return " " + std::to_string(n) + " "; }

}  // namespace

void Baps(Session& session) {
    const RawColumns layout = session.columns();
    const RawDataSpec spec = session.spec();
    const RawTable& table = session.table;
    LineWriter data(common::outputPath(session, "-BAPS-DATA.txt"));
    dataset::popCount(session);
    const auto& runs = session.data.runs;
    const bool several = runs.popNum > 1;
    std::optional<common::CompanionTable> names, indices;
    std::optional<LineWriter> coordinates;
    if (several) {
        names.emplace(common::outputPath(session, "-BAPS-POPULATION NAMES.txt"));
        indices.emplace(common::outputPath(session, "-BAPS-POPULATION INDICES.txt"));
    }
    Coordinates where;
    // Coordinates need both spatial columns; one ticked alone is never
    // converted, so it is left out of the column read above.
    if (spec.ticked(kSpatial1Col) && spec.ticked(kSpatial2Col)) {
        where.col1 = spec.value(kSpatial1Col);
        where.col2 = spec.value(kSpatial2Col);
        coordinates.emplace(common::outputPath(session, "-BAPS-COORDINATES.txt"));
    }

    bool byIndividual = true;
    if (several) {
        byIndividual = session.host().msgBox("Do you want to format the BAPS input file to cluster by individual?\r\r"
                                             "(No clusters by population)",
                                             ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                                             "Cluster Format") == ui::MsgAnswer::Yes;
        for (std::int32_t k = 1; k <= runs.popNum; ++k) {
            const auto K = static_cast<std::size_t>(k);
            names->line(runs.popIDs[K]);
            indices->line(numberLine(layout.rowNumber(runs.popStart[K])));
            if (!byIndividual && coordinates) where.write(*coordinates, table, runs.popStart[K]);
        }
    }

    dataset::RepeatCounts counts(table, dataset::runAlleles(session), layout.loci);
    common::RunCursor cursor(runs);
    std::string line, unit;
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        cursor.enter(r);
        unit = "\t" + std::to_string(byIndividual ? layout.rowNumber(r) : cursor.run());
        for (int which = 0; which < 2; ++which) {
            line.clear();
            for (std::int32_t L = 1; L <= layout.loci; ++L) {
                const std::int32_t c = layout.alleleColumn(L) + which;
                if (L > 1) line.push_back('\t');
                line += table.isMissing(r, c) ? "-9" : std::to_string(counts.wholeCount(L, r, c));
            }
            data.put(line).line(unit);
        }
        if (byIndividual && coordinates) where.write(*coordinates, table, r);
    }
    data.close();
    if (names) names->close();
    if (indices) indices->close();
    if (coordinates) coordinates->close();
}

}  // namespace moltra
