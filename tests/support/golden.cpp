#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace moltra::test {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> readGolden(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

GoldenComparison compareGolden(const std::string& actual, const std::filesystem::path& path) {
    GoldenComparison result;
    result.golden = readGolden(path);
    if (isSet("MOLTRA_UPDATE_GOLDEN")) {
        // A CI run that rewrote its golden files would pass whatever the
        // program wrote.
        if (isSet("CI")) {
            result.problem = "MOLTRA_UPDATE_GOLDEN is set while CI is: golden files are compared there, never rewritten";
            return result;
        }
        const char* value = std::getenv("MOLTRA_UPDATE_GOLDEN");
        if (std::string(value) == "1") {
            if (result.golden != actual) {
                std::filesystem::create_directories(path.parent_path());
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out << actual;
                if (!out.flush()) {
                    result.problem = "cannot write golden file " + path.string();
                    return result;
                }
                std::cout << "MOLTRA_UPDATE_GOLDEN=1: rewrote golden file " << path.string() << std::endl;
            }
            result.golden = actual;
        }
    }
    if (!result.golden) {
        result.problem = "no golden file " + path.string();
        return result;
    }
    result.matches = *result.golden == actual;
    return result;
}

}  // namespace moltra::test
