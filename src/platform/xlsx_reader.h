#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sheet_builder.h"
#include "platform/workbook.h"

namespace moltra::platform {

// Office Open XML workbooks (.xlsx, .xlsm) through libzip and pugixml.
std::vector<std::string> listXlsxWorksheets(const std::filesystem::path& path);
Sheet readXlsxWorksheet(const std::filesystem::path& path, const std::string& sheetName);
// The same sheet's cells, not yet filled in.
SheetBuilder readXlsxCells(const std::filesystem::path& path, const std::string& sheetName);

}  // namespace moltra::platform
