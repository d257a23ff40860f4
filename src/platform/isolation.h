#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace moltra::platform {

// Workbooks and databases come from users and are parsed by C libraries
// (freexl, libmdb) that can crash, leak or loop forever on a damaged file.
// Each parse therefore runs in a forked child process: whatever happens in
// there, the program itself stays up. The child sends its result back as a
// byte string; a crash, a non-zero exit or a run beyond the time limit is
// reported as AutomationError, and so is an AutomationError the work throws.
std::string runIsolated(const std::function<std::string()>& work, const std::string& what,
                        std::chrono::seconds limit = std::chrono::seconds(120));

// Tests of sound files switch isolation off, so that the sanitizers see the
// parsing code in the test's own process. Returns the previous setting.
bool setIsolation(bool on);

// A flat encoding of strings and counts for the trip back from the child.
class WireWriter {
public:
    void count(std::uint64_t n);
    void text(std::string_view s);
    void texts(const std::vector<std::string>& list);  // a count, then each text
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

class WireReader {
public:
    explicit WireReader(std::string_view in) : in_(in) {}
    std::uint64_t count();  // throws AutomationError past the end
    std::string text();
    std::vector<std::string> texts();

private:
    std::string_view in_;
};

}  // namespace moltra::platform
