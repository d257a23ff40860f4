#pragma once
// Where the running program lies, so that files installed with it (the
// user's documents) can be found whatever the current directory is.
#include <filesystem>

namespace moltra::platform {

// The running program's file, symbolic links resolved; empty when the
// system does not say.
std::filesystem::path runningProgram();

}  // namespace moltra::platform
