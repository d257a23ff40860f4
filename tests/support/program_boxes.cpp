#include "support/program_boxes.h"

#include <utility>

#include <gtest/gtest.h>

#include "session/program_table.h"

namespace moltra::test {

int boxOf(std::string_view caption) {
    for (const ProgramEntry& row : programTable())
        if (caption == row.caption) return row.box;
    ADD_FAILURE() << "no program has the caption " << caption;
    return 0;
}

int boxOfConversionName(std::string_view name) {
    for (const ProgramEntry& row : programTable())
        if (row.conversionName && name == row.conversionName) return row.box;
    ADD_FAILURE() << "the conversion form lists no program as " << name;
    return 0;
}

std::string_view headingOf(std::string_view caption) {
    static constexpr std::pair<const char*, std::string_view> kFolders[] = {
        {heading::kSibship, "sibship"},
        {heading::kParentage, "parentage"},
        {heading::kMultiPurpose, "multi_purpose"},
        {heading::kSpecialized, "specialized"},
        {heading::kEffectiveSize, "effective_size"},
        {heading::kQuantitative, "quantitative"},
        {heading::kMarkRecapture, "mark_recapture"},
    };
    for (const ProgramEntry& row : programTable()) {
        if (caption != row.caption) continue;
        for (const auto& [title, folder] : kFolders)
            if (std::string_view(row.heading) == title) return folder;
    }
    ADD_FAILURE() << "no heading lists the program " << caption;
    return {};
}

}  // namespace moltra::test
