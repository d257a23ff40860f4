#include "writers/common/output_names.h"

#include "core/output_file.h"
#include "session/session.h"

namespace moltra::common {

std::string outputPath(Session& session, std::string_view suffix) {
    return outputFileName(outputFolder(session), outputBaseName(session), suffix);
}

std::string outputPathWithBase(Session& session, std::string_view baseName, std::string_view suffix) {
    return outputFileName(outputFolder(session), baseName, suffix);
}

std::string nameReadWhole(std::string_view name, NameReader reader) {
    constexpr std::string_view kWord = " \t\n\v\f\r";
    constexpr std::string_view kKeyword = " \t\n\v\f\r(";
    constexpr std::string_view kQuoted = " \t\n\v\f\r'";
    const std::string_view ends = reader == NameReader::Keyword ? kKeyword
                                  : reader == NameReader::Quoted ? kQuoted
                                                                 : kWord;
    std::string out(name);
    for (char& c : out)
        if (ends.find(c) != std::string_view::npos) c = '_';
    return out;
}

}  // namespace moltra::common
