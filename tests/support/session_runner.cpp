#include "support/session_runner.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/start_form.h"
#include "platform/program_path.h"

namespace fs = std::filesystem;

namespace moltra::test {

SessionRunner::SessionRunner() {
    std::error_code ec;
    oldCwd_ = fs::current_path(ec);
    std::string pattern = (fs::temp_directory_path() / "moltra-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    tmp_ = pattern;
    fs::current_path(tmp_);
    // The program's records go to the user's configuration folder: a
    // private one, never the real user's.
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = config;
    setenv("XDG_CONFIG_HOME", (tmp_ / ".config").c_str(), 1);
    host_.setTrashFolder(tmp_ / ".trash");
    vars_ = {{"DATA", MOLTRA_TEST_DATA},
             {"TMP", tmp_.string()},
             {"CONFIG", (tmp_ / ".config" / "moltra").string()},
             {"TRASH", (tmp_ / ".trash").string()},
             {"BUILD", MOLTRA_BUILD_DIR},
             {"PROGRAM", platform::runningProgram().parent_path().string()}};
    session_ = std::make_unique<Session>(host_);
}

SessionRunner::~SessionRunner() {
    session_.reset();
    if (oldConfig_)
        setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    fs::current_path(oldCwd_, ec);
    if (!std::getenv("MOLTRA_KEEP_TMP")) fs::remove_all(tmp_, ec);
}

ScriptResult SessionRunner::run(const std::string& script) {
    ScriptResult result;
    try {
        played_.push_back(parseScript(script, vars_));
    } catch (const std::exception& e) {
        result.failure = std::string("script syntax: ") + e.what();
        return result;
    }
    if (!started_) {
        started_ = true;
        session_->form<StartForm>().show();
    }
    result.ok = host_.play(*session_, played_.back());
    result.failure = host_.failure();
    result.transcript = host_.transcript();
    return result;
}

ScriptResult SessionRunner::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ScriptResult{false, "cannot read script " + path, {}};
    std::ostringstream s;
    s << in.rdbuf();
    vars_["SCRIPT"] = fs::path(path).parent_path().string();
    return run(s.str());
}

}  // namespace moltra::test
