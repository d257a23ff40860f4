#pragma once
// Where a writer's files go: the output folder and base file name of the
// Output Selections form, read at the moment of use. During a run the
// folder's path only names it: the files go through the descriptor the
// run opened (core/output_file.h, OutputFolder).
#include <string>
#include <string_view>

#include "session/top_forms.h"

namespace moltra {
class Session;
}

namespace moltra::common {

// Folder, separator, base name, suffix ("-GENEPOP.txt").
std::string outputPath(Session& session, std::string_view suffix);
// Same with a base name the writer rewrote (shortened, blanks replaced).
std::string outputPathWithBase(Session& session, std::string_view baseName, std::string_view suffix);

}  // namespace moltra::common
