#pragma once
// The tables a writer writes beside its own file when the data call for
// them (ID tables, population keys, BAPS's population lists): a heading
// line, then one line per record. Every writer opens its companion tables
// as one of these, so a table's shape and its place among the turn's files
// are said once.
#include <string>
#include <string_view>

#include "core/output_file.h"

namespace moltra::common {

// The heading of an ID table that lists the raw identifier first: "RAW ID",
// TAB, "<PROGRAM> ID".
std::string rawIdHeading(std::string_view program);
// The heading of a population key whose records are keyLine's:
// "POPULATION ID", two TABs, "<PROGRAM> ID".
std::string populationKeyHeading(std::string_view program);

class CompanionTable {
public:
    // Opens the file at `path` (outputPath or outputPathWithBase) and writes
    // its heading line.
    CompanionTable(const std::string& path, std::string_view heading) : CompanionTable(path) { this->heading(heading); }
    // Opens it without a heading, for a table opened with the writer's
    // other files whose heading waits on the user's later answers (PEDIG's).
    explicit CompanionTable(const std::string& path) : out_(path) {}
    void heading(std::string_view text) { out_.line(text); }

    // One record: `text`, TAB, `number`.
    void line(std::string_view text, long long number) { out_.put(text).put('\t').put(number).endLine(); }
    // One record: `number`, TAB, `text`.
    void line(long long number, std::string_view text) { out_.put(number).put('\t').put(text).endLine(); }
    // A record of one field.
    void line(std::string_view text) { out_.line(text); }
    // One population of a key under populationKeyHeading: its identifier,
    // two TABs, then the number the program knows it by or the identifier
    // of one of its individuals.
    void keyLine(std::string_view population, long long number) {
        out_.put(population).put("\t\t").put(number).endLine();
    }
    void keyLine(std::string_view population, std::string_view individual) {
        out_.put(population).put("\t\t").put(individual).endLine();
    }
    void emptyLine() { out_.line(); }
    // For records of another shape.
    LineWriter& file() { return out_; }
    void close() { out_.close(); }

private:
    LineWriter out_;
};

}  // namespace moltra::common
