#include "formats/output_names.h"

#include "app/output_form.h"
#include "app/session.h"
#include "core/output_file.h"

namespace moltra {

std::string outputFolder(Session& session) { return session.form<OutputForm>().txtFolder.text(); }

std::string outputBaseName(Session& session) { return session.form<OutputForm>().txtFilename.text(); }

std::string outputPath(Session& session, std::string_view suffix) {
    return outputFileName(outputFolder(session), outputBaseName(session), suffix);
}

std::string outputPathWithBase(Session& session, std::string_view baseName, std::string_view suffix) {
    return outputFileName(outputFolder(session), baseName, suffix);
}

}  // namespace moltra
