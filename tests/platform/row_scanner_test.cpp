#include "platform/row_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moltra::platform {
namespace {

std::vector<std::string> rowsOf(std::string_view xml, bool& scanned) {
    std::vector<std::string> rows;
    scanned = forEachRowElement(xml, [&](std::string_view r) { rows.emplace_back(r); });
    return rows;
}

TEST(PlatformRowScanner, FindsEachRowWhole) {
    bool scanned = false;
    auto rows = rowsOf("<?xml version=\"1.0\"?><!-- c --><x:worksheet><x:dimension ref=\"A1\"/><x:sheetData>"
                       "<x:row r=\"1\" note=\"a>b\"><x:c><x:v>1</x:v></x:c></x:row>"
                       "<!-- between --><x:row r=\"2\"/>"
                       "<x:row r=\"3\"><x:c t=\"inlineStr\"><x:is><x:t>&lt;row&gt;</x:t></x:is></x:c></x:row>"
                       "</x:sheetData><x:mergeCells/></x:worksheet>",
                       scanned);
    ASSERT_TRUE(scanned);
    EXPECT_EQ(rows, (std::vector<std::string>{"<x:row r=\"1\" note=\"a>b\"><x:c><x:v>1</x:v></x:c></x:row>",
                                              "<x:row r=\"2\"/>",
                                              "<x:row r=\"3\"><x:c t=\"inlineStr\"><x:is><x:t>&lt;row&gt;</x:t>"
                                              "</x:is></x:c></x:row>"}));
    EXPECT_TRUE(rowsOf("<worksheet><sheetData/></worksheet>", scanned).empty());
    EXPECT_TRUE(scanned);
}

// Anything the scan cannot be sure of is left to a whole-document parse,
// and nothing is reported before that is known.
TEST(PlatformRowScanner, DeclinesWhatItCannotScan) {
    const char* declined[] = {
        "<worksheet><sheetData><row><c><v><![CDATA[1]]></v></c></row></sheetData></worksheet>",
        "<worksheet><sheetData><row><c><v>1</v></c></row>",             // cut short
        "<worksheet><sheetData><row><c/></row><other/></sheetData></worksheet>",
        "<worksheet><sheetData><row/></notSheetData></worksheet>",
        "<worksheet></worksheet>",                                     // no sheetData
        "\xff\xfe<\0w\0",                                               // UTF-16
    };
    for (const char* xml : declined) {
        bool scanned = true;
        EXPECT_TRUE(rowsOf(xml, scanned).empty()) << xml;
        EXPECT_FALSE(scanned) << xml;
    }
}

}  // namespace
}  // namespace moltra::platform
