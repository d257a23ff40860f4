// The ONESAMP input file, a GENEPOP file as ONeSAMP 2.0 reads it: a title
// line with the repeat sizes in the form of its "-m" option, the locus names,
// then the populations and cohorts the user picks, one block per population
// in the order picked.
#include "writers/writers.h"

#include <string>
#include <vector>

#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "session/messages.h"
#include "session/session.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/output_names.h"
#include "writers/effective_size/picked_blocks.h"

namespace moltra {

namespace {

using namespace common;

// ONeSAMP 2.0 reads a GENEPOP file: a title line it skips, then the locus
// names, counted by their commas and line ends up to the "Pop" line. The
// motif lengths it takes on its command line ("-m" and one length per locus,
// comma-parted); the title line carries them in that form, so the sizes
// accepted in the repeat-motif dialog reach the program without being read
// as loci. It takes lengths of 2, 3, 4 and 6 only and stops on any other, so
// the user hears of such loci before the file is written.
void onesampHeadLines(Session& session, const RawColumns& layout, LineWriter& out) {
    const std::vector<std::int32_t>& sizes = dataset::runAlleles(session).repeatSize;
    std::vector<std::int32_t> refused;
    for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
        if (static_cast<std::size_t>(locus) >= sizes.size())
            throw RunFailure(RunFailure::Kind::Other,
                             "The repeat size of locus " + std::to_string(locus) + " is not known.");
        const std::int32_t size = sizes[static_cast<std::size_t>(locus)];
        if (size != 2 && size != 3 && size != 4 && size != 6) refused.push_back(locus);
    }
    if (!refused.empty())
        inform(session, "ONESAMP Motif Lengths",
               "ONESAMP takes motif lengths of 2, 3, 4 and 6 only and stops on any other in the \"-m\" list of the "
               "file's title line. These loci have another repeat size, so ONESAMP will not run on the file until "
               "they are left out or given one of those lengths:\r" +
                   namedLoci(refused, locusNames(session, layout, Blanks::Keep)));

    out.put(outputBaseName(session)).put("  -m");
    for (std::int32_t locus = 1; locus <= layout.loci; ++locus) {
        if (locus > 1) out.put(',');
        out.put(static_cast<long long>(sizes[static_cast<std::size_t>(locus)]));
    }
    out.endLine();
    writeLocusNameLine(out, locusNames(session, layout, Blanks::Underscore));
}

// ONESAMP reads no labels: every individual line starts "1,".
void oneStart(std::string& line, const RawTable&, const RawColumns&, std::int32_t, std::int64_t) { line += "1,"; }

}  // namespace

void ONeSAMP(Session& session) {
    // Its reader counts a CR and an LF as two line ends, so CR LF would add
    // loci: the file ends its lines with LF alone, as on the Linux and Unix
    // systems it runs on.
    effective_size::writePickedBlocks(session, {"ONESAMP", "-ONESAMP.txt", "Select Populations", onesampHeadLines, oneStart,
                                                effective_size::PickedBlocks::KeyLine::AtBlockStart, LineWriter::LineEnd::Lf});
}

}  // namespace moltra
