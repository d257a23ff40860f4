#pragma once
// The two halves of the COLONY v2.0 writer: colonyv2.cpp writes the main
// file down to the probability line and builds the offspring table;
// colonyv2_relations.cpp writes the candidate parents, the known relations
// and the companion files that summarise them, and closes the main file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/output_file.h"
#include "dataset/cohort_match.h"
#include "writers/sibship/colony_common.h"
#include "writers/sibship/sibship_frame.h"

namespace moltra {
class Session;
}

namespace moltra::sibship {

// One offspring as written, with its known parents as the table holds them
// (empty when the option is off).
struct Offspring {
    std::string label;         // Windows-1252, as written
    std::string knownParent1;  // the cell's text, compared as it stands
    std::string knownParent2;
};

// What the first half hands to the second.
struct Choices {
    std::vector<std::string> populations;              // with option 3
    std::optional<dataset::CohortItems> parentCohorts;  // the "Parents" list of the cohort split
    bool parentsListed = false;                         // that list holds an item
    std::vector<std::string> maleCodes;                 // Male, then Both
    std::vector<std::string> femaleCodes;               // Female, then Both
};

// Value lines: a value and its comment, which starts with two blanks and "!".
inline void valueLine(LineWriter& out, std::string_view value, std::string_view comment) {
    out.put(value).put(comment).endLine();
}

// The label of a row: its identifier with option 4, else prefix and number.
std::string rowLabel(const RawTable& table, const RawColumns& layout, std::int32_t row, std::string_view prefix,
                     std::int32_t number);
// The label followed by the row's genotype, " 0 0" for a locus that lacks an
// allele; COLONY reads an allele 0 as missing too, so a locus where one is
// typed goes by `ranks`.
std::string rowLine(std::string label, const RawTable& table, const RawColumns& layout, std::int32_t row,
                    common::MissingCodeRanks& ranks);

// Everything after the probability line; closes the main file.
void writeRelations(Session& session, const RawColumns& layout, const Choices& choices,
                    const std::vector<Offspring>& offspring, common::MissingCodeRanks& ranks, LineWriter& out);

}  // namespace moltra::sibship
