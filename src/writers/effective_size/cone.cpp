// CONE: the allele counts of two temporal samples, and a file of
// command-line options with the time between them.
#include "writers/writers.h"

#include "core/output_file.h"
#include "writers/common/output_names.h"
#include "writers/effective_size/two_samples.h"

namespace moltra {

namespace {

void commandLines(Session& session, LineWriter& out, const std::optional<std::string>& interval) {
    out.put("-f ").put(common::nameReadWhole(outputBaseName(session), common::NameReader::Word)).line("-CONE.txt");
    out.put("-T ").line(interval.value_or("1"));
    out.line("-m 5000").line("-n 2 5000 1").line("-p probs/");
}

}  // namespace

void CONE(Session& session) {
    effective_size::writeTwoSamples(session, {"CONE", "-CONE-COMMANDLINES.txt", commandLines, true});
}

}  // namespace moltra
