#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sheet_builder.h"
#include "platform/workbook.h"

namespace moltra::platform {

// Binary workbooks (.xls, BIFF versions 2 to 8) through freexl.
std::vector<std::string> listXlsWorksheets(const std::filesystem::path& path);
Sheet readXlsWorksheet(const std::filesystem::path& path, const std::string& sheetName);
// The same sheet's cells, not yet filled in.
SheetBuilder readXlsCells(const std::filesystem::path& path, const std::string& sheetName);

}  // namespace moltra::platform
