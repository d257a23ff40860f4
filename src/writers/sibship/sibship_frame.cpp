#include "writers/sibship/sibship_frame.h"

#include "core/allele_codes.h"
#include "core/output_file.h"
#include "core/raw_data_spec.h"
#include "dataset/choosers.h"
#include "dataset/populations.h"
#include "session/session.h"
#include "writers/common/multi_common.h"

namespace moltra::sibship {

std::vector<std::string> choosePopulations(Session& session, const std::string& caption) {
    dataset::popCount(session);
    return dataset::choosePopulations(session, caption).chosen;
}

RowFilter::RowFilter(const RawTable& table, const RawColumns& layout, const std::vector<std::string>& populations,
                     std::optional<dataset::CohortItems> cohorts)
    : table_(table), layout_(layout), populations_(populations), cohorts_(std::move(cohorts)) {
    chosen_.insert(populations_.begin(), populations_.end());
}

bool RowFilter::populationPicked(std::int32_t row) const {
    if (!layout_.hasPopulations) return true;
    // A null cell equals no chosen text, not even the empty one.
    if (table_.isNull(row, layout_.popColumn)) return false;
    return chosen_.find(table_.text(row, layout_.popColumn)) != chosen_.end();
}

bool RowFilter::cohortPicked(std::int32_t row) const {
    return !cohorts_ || cohorts_->contains(table_, row, layout_.cohortColumn);
}

std::vector<Block> RowFilter::blocks() const {
    std::vector<Block> blocks;
    if (!layout_.hasPopulations) {
        Block& all = blocks.emplace_back();
        for (std::int32_t row = layout_.firstRow; row <= layout_.lastRow; ++row)
            if (cohortPicked(row)) all.rows.push_back(row);
        return blocks;
    }
    // One pass gathers the rows of every chosen population; a population
    // chosen twice then has its rows in both of its blocks.
    std::unordered_map<std::string_view, std::size_t> first;
    blocks.reserve(populations_.size());
    for (const std::string& population : populations_) {
        blocks.push_back({population, {}});
        first.try_emplace(population, blocks.size() - 1);
    }
    for (std::int32_t row = layout_.firstRow; row <= layout_.lastRow; ++row) {
        if (table_.isNull(row, layout_.popColumn)) continue;
        auto it = first.find(table_.text(row, layout_.popColumn));
        if (it == first.end() || !cohortPicked(row)) continue;
        blocks[it->second].rows.push_back(row);
    }
    for (Block& block : blocks) {
        const std::size_t at = first.find(block.population)->second;
        if (&block != &blocks[at]) block.rows = blocks[at].rows;
    }
    return blocks;
}

RowFilter chooseRows(Session& session, const RawColumns& layout, std::string_view program) {
    std::vector<std::string> pops;
    if (layout.hasPopulations) pops = choosePopulations(session, "Population Selection for " + std::string(program));
    std::optional<dataset::CohortItems> cohorts;
    if (layout.hasCohorts) cohorts = dataset::chooseCohortItems(session, "Cohort Selection for " + std::string(program));
    return RowFilter(session.table, layout, pops, std::move(cohorts));
}

std::string columnHeading(const RawTable& table, const RawColumns& layout, std::int32_t col, std::string_view otherwise) {
    return std::string(layout.hasHeadings ? table.text(layout.headingRow, col) : otherwise);
}

void appendGenotype(std::string& line, AlleleCodes& codes, std::int32_t row, std::int32_t col1, char separator,
                    std::string_view missing, Missing how, common::MissingCodeRanks* ranks) {
    const AlleleCodes::Code first = codes.of(row, col1);
    const AlleleCodes::Code second = codes.of(row, col1 + 1);
    const bool whole = how == Missing::WholeLocus && (first.missing || second.missing);
    if (whole || first.missing)
        line += missing;
    else
        appendText(line, ranks ? ranks->code(row, col1, first.text) : first.text);
    line += separator;
    if (whole || second.missing)
        line += missing;
    else
        appendText(line, ranks ? ranks->code(row, col1 + 1, second.text) : second.text);
}

void appendText(std::string& line, std::string_view text) { line += text; }

}  // namespace moltra::sibship
