#pragma once
// Where the running program lies, so that files installed with it (the
// user's documents) can be found whatever the current directory is.
#include <filesystem>

namespace moltra::platform {

// The running program's file, symbolic links resolved; empty when the
// system does not say.
std::filesystem::path runningProgram();

// The user's configuration folder of the program: $XDG_CONFIG_HOME/moltra,
// else ~/.config/moltra; empty when neither variable names an absolute path.
// It may not exist yet.
std::filesystem::path userConfigFolder();

}  // namespace moltra::platform
