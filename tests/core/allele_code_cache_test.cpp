#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/allele_codes.h"
#include "core/raw_table.h"

namespace moltra {
namespace {

// A row of odd allele cells: decimals, a negative, four digits, a
// non-ASCII text, the missing codes tried below, an empty text, nothing, a
// typed number and a null. The row is read twice, so the second reading
// comes from the codes learned in the first.
RawTable oddRow(const std::string& missingCode) {
    const std::vector<std::string> texts = {"150.0", "-9",   "1234", "Zoë",   "0",  "?",   " 7",
                                            "1.5E2", "A",    "95",   "12.5",  "~",  "0150", "ÄÖÜ1"};
    RawTable t;
    t.reset(1, static_cast<std::int32_t>(texts.size()) + 4);
    std::int32_t c = 1;
    for (const std::string& text : texts) t.setText(1, c++, text);
    t.setText(1, c++, "");
    ++c;  // nothing
    t.setNumber(1, c++, "95.5");
    t.setNull(1, c++);
    t.setMissingCode(missingCode);
    return t;
}

// The cached code of every cell equals the code worked out for the cell
// alone (the form of alleleOr, or of alleleText without a stand-in), and
// its missing flag equals RawTable::isMissing, whatever the missing code,
// the stand-in and the form.
TEST(CoreAlleleCodeCache, CachedCodesEqualTheCodesOfEachCell) {
    const std::optional<std::string_view> standIns[] = {"-9", "000", "?", "0", std::nullopt};
    const AlleleForm forms[] = {AlleleForm::AsIs, AlleleForm::Right3, AlleleForm::AtLeast3,
                                AlleleForm::Right3OrWhole};
    for (const char* missingCode : {"0", "-9", "", "Zoë", "?"}) {
        const RawTable t = oddRow(missingCode);
        for (const auto& standIn : standIns)
            for (const AlleleForm form : forms) {
                AlleleCodes codes(t, form, standIn);
                std::vector<std::string_view> first;
                for (int pass = 0; pass < 2; ++pass)
                    for (std::int32_t c = 1; c <= t.colCount(); ++c) {
                        std::string expected;
                        appendAllele(expected,
                                     standIn ? alleleOr(t, 1, c, *standIn) : alleleText(t, 1, c), form);
                        const AlleleCodes::Code code = codes.of(1, c);
                        const std::string where = "cell " + std::to_string(c) + " \"" + std::string(t.text(1, c)) +
                                                  "\", missing \"" + missingCode + "\", stand-in \"" +
                                                  std::string(standIn.value_or("(none)")) + "\", form " +
                                                  std::to_string(static_cast<int>(form));
                        EXPECT_EQ(code.text, expected) << where;
                        EXPECT_EQ(code.missing, t.isMissing(1, c)) << where;
                        if (pass == 0)
                            first.push_back(code.text);
                        else  // codes learned later leave the earlier ones in place
                            EXPECT_EQ(first[static_cast<std::size_t>(c - 1)].data(), code.text.data()) << where;
                    }
            }
    }
}

}  // namespace
}  // namespace moltra
