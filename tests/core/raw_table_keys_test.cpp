#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/raw_table.h"

namespace moltra {
namespace {

// A row read at once gives every cell the key that key() gives it: text,
// typed numbers, empty text, nothing and nulls alike, from any column on.
TEST(CoreRawTableKeys, RowOfKeysEqualsTheKeyOfEachCell) {
    RawTable t;
    t.reset(2, 9);
    t.setText(1, 1, "152");
    t.setNumber(1, 2, "152");
    t.setText(1, 3, "");
    t.setNull(1, 5);
    t.setText(1, 6, "Zoë");
    t.setWhole(1, 7, 95);
    t.setText(1, 8, "0");
    t.setNull(1, 9);
    t.setText(2, 1, "x");
    for (std::int32_t first = 0; first <= 9; ++first)
        for (std::int32_t count = 0; first + count <= 10; ++count) {
            std::vector<std::uint32_t> keys(static_cast<std::size_t>(count) + 1, 12345u);
            t.keys(1, first, count, keys.data());
            for (std::int32_t i = 0; i < count; ++i)
                EXPECT_EQ(keys[static_cast<std::size_t>(i)], t.key(1, first + i)) << "column " << first + i;
            EXPECT_EQ(keys.back(), 12345u) << "written past " << count << " keys";
        }
}

}  // namespace
}  // namespace moltra
