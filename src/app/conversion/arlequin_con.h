#pragma once
// Reads an ARLEQUIN project file of microsatellite data into the converted table.
#include <filesystem>

namespace moltra {
class Session;
}

namespace moltra::conversion {

// The file the conversion form has chosen.
void ArlequinCon(Session& session);
// The file at `path`. A project of another data type is a WrongDataType,
// thrown before any table, form or message box is touched.
void ArlequinCon(Session& session, const std::filesystem::path& path);

}  // namespace moltra::conversion
