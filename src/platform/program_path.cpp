#include "platform/program_path.h"

#include <cstdlib>
#include <system_error>

namespace moltra::platform {

std::filesystem::path runningProgram() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program;
}

std::filesystem::path userConfigFolder() {
    // A relative path in these variables is not to be used (the base
    // directory rules of freedesktop.org).
    auto absoluteIn = [](const char* variable) {
        const char* value = std::getenv(variable);
        std::filesystem::path path = value ? value : "";
        return path.is_absolute() ? path : std::filesystem::path();
    };
    if (std::filesystem::path config = absoluteIn("XDG_CONFIG_HOME"); !config.empty()) return config / "moltra";
    if (std::filesystem::path home = absoluteIn("HOME"); !home.empty()) return home / ".config" / "moltra";
    return {};
}

}  // namespace moltra::platform
