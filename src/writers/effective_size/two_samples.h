#pragma once
// What CONE and TM3 share: two temporal samples picked from the cohorts,
// the allele counts of each sample per locus, and the interval between the
// samples' first cohorts. Each program adds a file of its own.
#include <optional>
#include <string>
#include <string_view>

namespace moltra {
class Session;
class LineWriter;
}  // namespace moltra

namespace moltra::effective_size {

struct TwoSampleProgram {
    std::string_view program;        // "CONE": captions, messages, file names
    std::string_view secondSuffix;   // "-CONE-COMMANDLINES.txt"
    // Writes the second file; the interval is the text of the time between
    // the samples, nothing when a sample is empty.
    void (*writeSecond)(Session& session, LineWriter& out, const std::optional<std::string>& interval);
    // The second file names the first for the program to open, and the
    // program reads a name as a word: both files are then named with the
    // base name's white space made "_" (CONE).
    bool namesTheFirst = false;
};

// The refusals, the cohort lists and sort, the chooser, the count file, the
// second file, then the rows regrouped by population.
void writeTwoSamples(Session& session, const TwoSampleProgram& program);

}  // namespace moltra::effective_size
