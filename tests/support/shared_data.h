#pragma once
// The Access fixtures are read in place from the workspace's shared data
// folder beside the checkout. A checkout without it skips the tests that
// need those files, saying why, instead of failing on a missing file.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace moltra::test {

inline std::filesystem::path sharedAccess(const std::string& name = {}) {
    return std::filesystem::path(MOLTRA_SHARED_DATA) / "access" / name;
}

inline bool sharedAccessPresent() { return std::filesystem::is_directory(sharedAccess()); }

}  // namespace moltra::test

#define MOLTRA_NEEDS_SHARED_ACCESS()                                                                  \
    if (!::moltra::test::sharedAccessPresent())                                                       \
    GTEST_SKIP() << "the shared Access fixtures are not at " << ::moltra::test::sharedAccess().string()
