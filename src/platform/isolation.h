#pragma once

#include <chrono>
#include <cstddef>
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
// byte string; a crash, a non-zero exit, a run beyond the time limit, more
// memory than the limit or an answer larger than its limit is reported as
// AutomationError, and so is an AutomationError the work throws.
std::string runIsolated(const std::function<std::string()>& work, const std::string& what);

// What one child may take. A damaged file can make a library allocate
// gigabytes or loop for ever; a sound workbook of a whole Excel 97-2003 sheet
// of genotypes needs far less.
struct IsolationLimits {
    std::chrono::seconds time{120};                  // wall clock, and processor time
    std::size_t memory = std::size_t{1} << 30;       // address space beyond what the parent had
    std::size_t answer = std::size_t{1} << 30;       // bytes of the answer
};

// Tests tighten the limits; returns the previous ones.
IsolationLimits setIsolationLimits(const IsolationLimits& limits);

// Tests of sound files switch isolation off, so that the sanitizers see the
// parsing code in the test's own process. Returns the previous setting.
bool setIsolation(bool on);

// Tests of the ways a child can fail put a stand-in in place of every
// child's work: it returns the child's whole answer, bytes on the wire
// included (or crashes, hangs, floods). An empty function restores the real
// work. Returns the previous stand-in.
using ChildStandIn = std::function<std::string()>;
ChildStandIn setChildStandIn(ChildStandIn standIn);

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
    std::size_t remaining() const { return in_.size(); }
    // Throws AutomationError when anything is left: an answer that goes on
    // after its end is not one.
    void end() const;

private:
    std::string_view in_;
};

}  // namespace moltra::platform
