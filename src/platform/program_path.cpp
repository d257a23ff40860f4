#include "platform/program_path.h"

#include <system_error>

namespace moltra::platform {

std::filesystem::path runningProgram() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program;
}

}  // namespace moltra::platform
