#include "platform/isolation.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "platform/automation_error.h"

namespace moltra::platform {
namespace {

TEST(PlatformIsolation, TheChildsAnswerComesBack) {
    std::string big(3 << 20, 'x');  // more than a pipe holds at once
    EXPECT_EQ(runIsolated([&] { return big; }, "test"), big);
    EXPECT_EQ(runIsolated([] { return std::string(); }, "test"), "");
}

TEST(PlatformIsolation, EveryWayOfFailingIsAnAutomationError) {
    try {
        runIsolated([]() -> std::string { throw AutomationError("no such sheet"); }, "test");
        FAIL() << "no exception";
    } catch (const AutomationError& e) {
        EXPECT_STREQ(e.what(), "no such sheet");
    }
    EXPECT_THROW(runIsolated([]() -> std::string { throw std::runtime_error("x"); }, "test"), AutomationError);
    EXPECT_THROW(runIsolated([]() -> std::string { std::raise(SIGSEGV); return "x"; }, "test"), AutomationError);
    EXPECT_THROW(runIsolated([]() -> std::string { std::_Exit(3); }, "test"), AutomationError);
    // Loose enough in time for a loaded machine running the sanitizers.
    const IsolationLimits old = setIsolationLimits({std::chrono::seconds(5), std::size_t{1} << 30, 1000});
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(runIsolated(
                     []() -> std::string {
                         for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
                     },
                     "test"),
                 AutomationError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "a hung reader is stopped";
    // The readers below must finish: a busy machine under the sanitizers may
    // take longer than the hung reader's five seconds to fill 64 MB.
    setIsolationLimits({std::chrono::seconds(120), std::size_t{1} << 30, 1000});
    EXPECT_EQ(runIsolated([] { return std::string(1000, 'x'); }, "test"), std::string(1000, 'x'));
    EXPECT_THROW(runIsolated([] { return std::string(1001, 'x'); }, "test"), AutomationError)
        << "an answer beyond its limit";
    // The memory limit counts from what the parent holds: a few megabytes
    // pass, gigabytes do not.
    EXPECT_EQ(runIsolated([] { return std::to_string(std::string(std::size_t{64} << 20, 'x').size()); }, "test"),
              "67108864");
    EXPECT_THROW(runIsolated([] { return std::to_string(std::string(std::size_t{3} << 30, 'x').size()); }, "test"),
                 AutomationError);
    setIsolationLimits(old);
}

TEST(PlatformIsolation, WireKeepsTextsAndCounts) {
    WireWriter w;
    w.count(0);
    w.text(std::string("a\0b", 3));
    w.texts({"Genotypes", "", "Notes"});
    w.texts({});
    w.count(~0ull);
    std::string wire = w.take();
    WireReader r(wire);
    EXPECT_EQ(r.count(), 0u);
    EXPECT_EQ(r.text(), std::string("a\0b", 3));
    EXPECT_EQ(r.texts(), (std::vector<std::string>{"Genotypes", "", "Notes"}));
    EXPECT_TRUE(r.texts().empty());
    EXPECT_EQ(r.count(), ~0ull);
    EXPECT_THROW(r.count(), AutomationError);
    std::string cutShort = wire.substr(0, 3);
    WireReader cut(cutShort);
    cut.count();
    EXPECT_THROW(cut.text(), AutomationError);
    std::string endless(10, '\x80');
    endless += '\x01';
    WireReader overlong(endless);
    EXPECT_THROW(overlong.count(), AutomationError) << "a count beyond 64 bits";
    // A list of more texts than the answer could hold is refused before
    // anything is made for it.
    WireWriter huge;
    huge.count(~0ull >> 4);
    huge.text("a");
    std::string hugeWire = huge.take();
    WireReader hugeList(hugeWire);
    EXPECT_THROW(hugeList.texts(), AutomationError);
}

}  // namespace
}  // namespace moltra::platform
