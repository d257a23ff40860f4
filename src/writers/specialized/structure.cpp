// STRUCTURE: a line of locus names, then one line per individual with its
// label, population number, the constant 1 and its alleles ("-9" missing),
// and with a population column a key of the population numbers.
#include "writers/writers.h"

#include <optional>
#include <string>

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/companion_table.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"

namespace moltra {

void Structure(Session& session) {
    const RawColumns layout = session.columns();
    const RawTable& table = session.table;
    LineWriter out(common::outputPath(session, "-STRUCTURE.txt"));
    std::optional<common::CompanionTable> key;
    if (layout.hasPopulations)
        key.emplace(common::outputPath(session, "-STRUCTURE-POPULATION NAMES.txt"),
                    common::populationKeyHeading("STRUCTURE"));

    // Every name is followed by a TAB, the last one too.
    for (const std::string& name : common::locusNames(session, layout, common::Blanks::Underscore))
        out.put(name).put('\t');
    out.endLine();

    dataset::popCount(session);
    const auto& runs = session.data.runs;
    if (key && runs.popNum >= 1) common::keyLine(*key, runs, 1);
    common::RunCursor cursor(runs);
    common::GenotypeCodes codes(table, {AlleleForm::AsIs, "-9", "\t"});
    // STRUCTURE splits its lines on white space, so blanks are written "_";
    // "A 1" and "A_1" stay two individuals ("A_1_2", "A_1").
    const CutNames ids = common::identifierCuts(table, layout, CutNames::kAnyWidth, common::Blanks::Underscore);
    for (std::int32_t r = layout.firstRow; r <= layout.lastRow; ++r) {
        if (cursor.enter(r) && key) common::keyLine(*key, runs, cursor.run());
        std::string& line = out.openLine();
        if (layout.hasIdentifiers)
            line += ids(table.text(r, layout.idColumn));
        else
            common::appendLabel(line, table, layout, r, layout.rowNumber(r));
        line.append("\t").append(std::to_string(cursor.run())).append("\t1");
        common::appendGenotypes(line, codes, layout, r, '\t');
        line.push_back('\t');
        out.closeLine();
    }
    out.close();
    if (key) key->close();
}

}  // namespace moltra
