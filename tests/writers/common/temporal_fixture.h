#pragma once
// The writer fixture for the migration and temporal writers: the run's
// preparation (regrouping by population, allele lists) and a repeat-motif
// dialog accepted as the dispatch leaves it.
#include <string>
#include <string_view>

#include "dataset/repeat_motif_dialog.h"
#include "dataset/repeat_sizes.h"
#include "writers/common/multi_fixture.h"

namespace moltra::test {

class TemporalWriterTest : public MultiWriterTest {
protected:
    // The cells of one column over the data rows from row 2, in table
    // order, each followed by a blank: the order the writer left the rows in.
    std::string rowOrder(std::int32_t col = 2) {
        std::string cells;
        for (std::int32_t r = 2; r <= session().table.lastRow(); ++r) cells += std::string(session().table.text(r, col)) + " ";
        return cells;
    }

    // The repeat-motif dialog loaded and accepted with these box texts for
    // loci 1, 2, ..., as the dispatch leaves it for the writers.
    void acceptRepeatSizes(const std::vector<std::string>& texts) {
        auto& dialog = session().form<dataset::RepeatMotifDialog>();
        dialog.loadForm13();
        for (std::size_t i = 0; i < texts.size(); ++i) dialog.txtRepeat[static_cast<int>(i)].setText(texts[i]);
        dataset::backFillRepeat(session());
    }
};

}  // namespace moltra::test
