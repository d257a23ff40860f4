// The .xlsx reader over fuzzed parts in a sound package: the input holds the
// worksheet, shared strings, styles and (optionally) workbook parts, cut at
// NUL bytes, so that the mutations reach the XML readers rather than the
// zip container.
#include <zip.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/xlsx_reader.h"

namespace {

const char kRoot[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
const char kWorkbookRels[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";
const char kWorkbook[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";

void add(zip_t* archive, const char* name, std::string_view bytes) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source) return;
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        return;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moltra;
    const auto parts = fuzz::pieces(fuzz::asText(data, size), 4);
    const auto path = fuzz::scratchFolder() / "in.xlsx";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return 0;
    add(archive, "_rels/.rels", kRoot);
    add(archive, "xl/_rels/workbook.xml.rels", kWorkbookRels);
    add(archive, "xl/worksheets/sheet1.xml", parts[0]);
    if (parts.size() > 1) add(archive, "xl/sharedStrings.xml", parts[1]);
    if (parts.size() > 2) add(archive, "xl/styles.xml", parts[2]);
    add(archive, "xl/workbook.xml", parts.size() > 3 ? parts[3] : std::string_view(kWorkbook));
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return 0;
    }
    try {
        for (const std::string& name : platform::listXlsxWorksheets(path)) {
            try {
                (void)platform::readXlsxWorksheet(path, name);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
