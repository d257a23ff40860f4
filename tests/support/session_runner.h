#pragma once
// Runs session scripts against a fresh session in a private temporary
// current directory. Variables usable in scripts: $DATA (tests/data),
// $TMP (the temporary directory, also the current directory at the start),
// $BUILD (the build folder), $PROGRAM (the folder of the running program),
// $CONFIG (the program's configuration folder, private to the runner) and
// $TRASH (where the scripted host's trash puts what it is given).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "session/session.h"
#include "support/scripted_host.h"

namespace moltra::test {

struct ScriptResult {
    bool ok = false;
    std::string failure;
    std::string transcript;
};

class SessionRunner {
public:
    SessionRunner();
    ~SessionRunner();

    Session& session() { return *session_; }
    ScriptedHost& host() { return host_; }
    const std::filesystem::path& tmp() const { return tmp_; }
    // The program's configuration folder ($CONFIG), made by the program.
    std::filesystem::path config() const { return tmp_ / ".config" / "moltra"; }
    std::map<std::string, std::string>& vars() { return vars_; }

    // Plays the script in the same session as earlier calls; the start form
    // is shown before the first one.
    ScriptResult run(const std::string& script);
    ScriptResult runFile(const std::string& path);

private:
    std::filesystem::path tmp_;
    std::filesystem::path oldCwd_;
    std::optional<std::string> oldConfig_;
    std::map<std::string, std::string> vars_;
    ScriptedHost host_;
    std::unique_ptr<Session> session_;
    std::vector<std::vector<Step>> played_;
    bool started_ = false;
};

inline std::ostream& operator<<(std::ostream& os, const ScriptResult& r) {
    return os << r.failure << "\n--- transcript ---\n" << r.transcript;
}

}  // namespace moltra::test

// Plays a script and fails the test with the transcript when it goes wrong.
#define EXPECT_SCRIPT(runner, text)                        \
    do {                                                   \
        auto moltra_script_result_ = (runner).run(text);   \
        EXPECT_TRUE(moltra_script_result_.ok) << moltra_script_result_; \
    } while (0)
#define ASSERT_SCRIPT(runner, text)                        \
    do {                                                   \
        auto moltra_script_result_ = (runner).run(text);   \
        ASSERT_TRUE(moltra_script_result_.ok) << moltra_script_result_; \
    } while (0)
