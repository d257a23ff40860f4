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

// How a program reads the name of a file written in one of its files; each
// kind ends a name at white space (blank, TAB, line and page breaks) and:
enum class NameReader {
    Word,     // at nothing else: a word of a line or command (CONE, PARENTE, WOMBAT)
    Keyword,  // at "(", which opens a value's arguments: "datafile: NAME" (BATWING, PARENTAGE)
    Quoted,   // at "'", which closes the quotes around it: 'NAME' (VCE, PROBMAX3)
};

// The name with every character at which `reader` would end it made "_",
// so that the program reads it whole; any other name stays as it is.
std::string nameReadWhole(std::string_view name, NameReader reader);

}  // namespace moltra::common
