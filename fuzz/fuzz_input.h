#pragma once
// Every reader reads a file, so each fuzz input is first written to a file in
// a folder of this process's own, removed when the fuzzer ends normally.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace moltra::fuzz {

inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("moltra-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchFolder(), ec);
        });
        return p;
    }();
    return folder;
}

inline std::filesystem::path writeInput(std::string_view bytes, const std::string& name) {
    const auto path = scratchFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at NUL bytes into at most `count` pieces (the last takes the rest).
inline std::vector<std::string_view> pieces(std::string_view bytes, std::size_t count) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        const auto cut = bytes.find('\0');
        if (cut == std::string_view::npos) break;
        out.push_back(bytes.substr(0, cut));
        bytes.remove_prefix(cut + 1);
    }
    out.push_back(bytes);
    return out;
}

}  // namespace moltra::fuzz
