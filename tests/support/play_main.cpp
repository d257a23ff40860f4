// Plays session scripts from the command line:
//   moltra_play SCRIPT... [--transcript FILE]
// Each script runs in a fresh session in a temporary current directory.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "support/session_runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> scripts;
    std::string transcriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--transcript" && i + 1 < argc)
            transcriptPath = argv[++i];
        else  // each script runs in its own temporary folder: name it from here
            scripts.push_back(std::filesystem::absolute(a).string());
    }
    if (scripts.empty()) {
        std::cerr << "usage: moltra_play SCRIPT... [--transcript FILE]\n";
        return 2;
    }
    int failed = 0;
    std::ofstream transcript;
    if (!transcriptPath.empty()) transcript.open(transcriptPath, std::ios::binary);
    for (const auto& path : scripts) {
        moltra::test::SessionRunner runner;
        auto r = runner.runFile(path);
        if (transcript) transcript << "=== " << path << "\n" << r.transcript;
        std::cout << (r.ok ? "ok     " : "FAILED ") << path << "\n";
        if (!r.ok) {
            ++failed;
            std::cout << r << "\n";
        }
    }
    std::cout << (scripts.size() - static_cast<std::size_t>(failed)) << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
