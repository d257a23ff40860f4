// PEDIGREE: a data file with a "DATASET" line and one line per chosen
// individual (identifier and the allele pairs of at most 30 loci), and a
// fixed run-parameter file; warns beyond 30 loci and 1000 individuals.
#include "writers/writers.h"

#include <algorithm>
#include "core/output_file.h"
#include "dataset/alleles.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/multi_common.h"
#include "writers/common/output_names.h"
#include "writers/sibship/sibship_frame.h"

namespace moltra {

namespace {

// What PEDIGREE reads: at most 30 loci, at most 1000 individuals, and
// identifiers of at most 24 characters.
constexpr std::int32_t kMaxLoci = 30;
constexpr long long kMaxIndividuals = 1000;
constexpr std::size_t kIdentifierWidth = 24;

// The identifier cell, blanks made "_", cut to 24 characters (one byte
// each once the file is written in Windows-1252).
void appendIdentifier(std::string& line, std::string_view cell) {
    const std::size_t start = line.size();
    sibship::appendText(line, cell);
    std::replace(line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), ' ', '_');
    line.resize(start + textCutPoint(std::string_view(line).substr(start), kIdentifierWidth));
}

}  // namespace

void Pedigree(Session& session) {
    const RawColumns layout = session.columns(RawColumns::kCohorts);
    const RawTable& table = session.table;
    LineWriter data(common::outputPath(session, "-PEDIGREE.txt"));
    LineWriter parameters(common::outputPath(session, "-PEDIGREE-PARAMETERS.txt"));
    parameters.line("RUN_PARAM 5000000 0 10 1 -1");
    parameters.line("RUN_PARAM 5000000 1 10 1 -1");
    parameters.line("RUN_PARAM 5000000 0 30 1 -1");
    parameters.line("RUN_PARAM 5000000 1 30 1 -1");

    long long written = 0;
    if (layout.loci > kMaxLoci)
        inform(session, "Warning",
               "PEDIGREE is constrained to a maximum of 30 loci, while your specifications indicate " +
                   std::to_string(layout.loci) + ".\rThe input file will contain only the first 30 loci.");
    std::string line = "DATASET ";
    sibship::appendText(line, outputBaseName(session));
    data.line(line);

    const sibship::RowFilter filter = sibship::chooseRows(session, layout, "PEDIGREE");

    const std::int32_t loci = std::min(layout.loci, kMaxLoci);
    AlleleCodes codes(table, AlleleForm::AsIs, std::nullopt);
    common::MissingCodeRanks ranks(session.table, dataset::runAlleles(session), layout, "0");
    for (const sibship::Block& block : filter.blocks())
        for (std::int32_t row : block.rows) {
            line.clear();
            if (layout.hasIdentifiers) {
                appendIdentifier(line, table.text(row, layout.idColumn));
            } else {
                // The row's place in the table, so rows left out leave gaps.
                line += "Ind-";
                line += std::to_string(layout.rowNumber(row));
            }
            for (std::int32_t locus = 1; locus <= loci; ++locus) {
                line += '\t';
                sibship::appendGenotype(line, codes, row, layout.alleleColumn(locus), '\t', "0",
                                        sibship::Missing::WholeLocus, &ranks);
            }
            data.line(line);
            ++written;
        }

    data.close();
    parameters.close();
    ranks.tell(session, "PEDIGREE", common::locusNames(session, layout, common::Blanks::Keep));
    if (written > kMaxIndividuals)
        inform(session, "Warning",
               "PEDIGREE is constrained to a maximum of 1000 individuals, while your specifications produced a "
               "file with " +
                   std::to_string(written) + " individuals.");
}

}  // namespace moltra
