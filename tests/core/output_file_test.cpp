#include "core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/run_failure.h"
#include "support/another_user.h"

namespace moltra {
namespace {

using test::ended;
using test::raceAnotherUser;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CoreOutputFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("moltra-out-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST(CoreOutputFileName, FolderSeparatorBaseAndSuffix) {
    EXPECT_EQ(outputFileName("/data/run", "plot", "-GENEPOP.txt"), "/data/run/plot-GENEPOP.txt");
    EXPECT_EQ(outputFileName("/", "plot", "-GENEPOP.txt"), "/plot-GENEPOP.txt");
    EXPECT_EQ(outputFileName("C:\\Data\\Run1", "my data", ".dat"), "C:/Data/Run1/my data.dat");
    // Whatever the base name holds, the file lies in the folder.
    EXPECT_EQ(outputFileName("/data/run", "../up", "-GENEPOP.txt"), "/data/run/.._up-GENEPOP.txt");
    EXPECT_EQ(outputFileName("/data/run", "/etc/x", ".dat"), "/data/run/_etc_x.dat");
    EXPECT_EQ(outputFileName("/data/run", std::string_view("a\0b", 3), ".dat"), "/data/run/a_b.dat");
    EXPECT_EQ(outputFileName("/data/run", "..", ""), "/data/run/__");
    EXPECT_EQ(outputFileName("/data/run", "", "."), "/data/run/_");
    EXPECT_EQ(outputFileName("/data/run", "c:", "x"), "/data/run/c:x");
}

TEST(CoreOutputFileName, AnEmptyFolderIsAFailureNotTheFilesystemRoot) {
    try {
        outputFileName("", "plot", "-GENEPOP.txt");
        FAIL() << "an empty folder gave a file name";
    } catch (const RunFailure& failure) {
        EXPECT_EQ(failure.kind(), RunFailure::Kind::FileWrite);
        EXPECT_STREQ(failure.what(),
                     "The file 'plot-GENEPOP.txt' could not be opened for writing: no output folder was given.");
    }
}

TEST_F(CoreOutputFile, LinesEndWithCrLf) {
    std::string path = (dir_ / "a.txt").string();
    {
        LineWriter w(path);
        w.line("Title").put("Pop").endLine().put("Ind-1 ,").put(' ').put(152LL).endLine().line();
    }
    EXPECT_EQ(slurp(path), "Title\r\nPop\r\nInd-1 , 152\r\n\r\n");
}

// A file for a reader that counts CR and LF as two line ends (ONeSAMP 2.0)
// ends its lines, built in place or not, with LF alone.
TEST_F(CoreOutputFile, LinesEndWithLfWhenAskedFor) {
    std::string path = (dir_ / "a.txt").string();
    {
        LineWriter w(path, LineWriter::Mode::Truncate, LineWriter::Encoding::Windows1252, LineWriter::LineEnd::Lf);
        w.line("Title").put("Pop").endLine();
        w.openLine() += "1, 152148";
        w.closeLine().line();
    }
    EXPECT_EQ(slurp(path), "Title\nPop\n1, 152148\n\n");
}

TEST_F(CoreOutputFile, AppendKeepsEarlierLines) {
    std::string path = (dir_ / "a.txt").string();
    { LineWriter(path).line("one"); }
    { LineWriter(path, LineWriter::Mode::Append).line("two"); }
    EXPECT_EQ(slurp(path), "one\r\ntwo\r\n");
}

TEST_F(CoreOutputFile, LargeOutputIsWrittenWhole) {
    std::string path = (dir_ / "big.txt").string();
    {
        LineWriter w(path);
        for (int i = 0; i < 100000; ++i) w.put("000152000148").put(' ').endLine();
    }
    EXPECT_EQ(std::filesystem::file_size(path), 100000u * 15u);
}

TEST_F(CoreOutputFile, MissingFolderIsAFileWriteFailure) {
    try {
        LineWriter w((dir_ / "no such folder" / "x.txt").string());
        ADD_FAILURE();
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.kind(), RunFailure::Kind::FileWrite);
        EXPECT_NE(std::string(f.what()).find("no such folder"), std::string::npos);
    }
}

TEST_F(CoreOutputFile, FailureMidRunKeepsWhatWasWritten) {
    std::string path = (dir_ / "part.txt").string();
    try {
        LineWriter w(path);
        w.line("first");
        throw RunFailure(RunFailure::Kind::Overflow, "Overflow");
    } catch (const RunFailure&) {
    }
    EXPECT_EQ(slurp(path), "first\r\n");
}

// A full disk says so, whether it stops a write of a full buffer or the
// close that writes the last bytes.
TEST_F(CoreOutputFile, AFullDiskIsNamed) {
    struct Case {
        const char* name;
        std::size_t lines;
    };
    for (const Case& c : {Case{"at the close", 1}, Case{"at a write", 10000}}) {
        try {
            LineWriter w("/dev/full");
            for (std::size_t i = 0; i < c.lines; ++i) w.line("000152000148");
            w.close();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.kind(), RunFailure::Kind::FileWrite) << c.name;
            EXPECT_STREQ(f.what(), "The file '/dev/full' could not be written: No space left on device.") << c.name;
        }
    }
}

// ------------------------------------------------------------ one writer's turn

// Every entry of a folder, hidden ones included, with its bytes ("<folder>"
// for a folder): what a turn must leave as it was.
std::map<std::string, std::string> entries(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out[e.path().filename().string()] = e.is_directory() ? "<folder>" : slurp(e.path().string());
    return out;
}

class CoreOutputTurn : public CoreOutputFile {
protected:
    std::string at(const char* name) { return (dir_ / name).string(); }
    void earlier(const char* name, const std::string& bytes) {
        std::ofstream(at(name), std::ios::binary) << bytes;
    }
};

TEST_F(CoreOutputTurn, FilesChangeOnlyAtTheCommitAndNothingHiddenStays) {
    earlier("main.txt", "earlier main\r\n");
    {
        OutputTurn turn;
        LineWriter main(at("main.txt"));
        main.line("new main");
        main.close();
        LineWriter(at("key.txt")).line("new key");
        // Until the commit the user's file is as it was, and there is no key file.
        EXPECT_EQ(slurp(at("main.txt")), "earlier main\r\n");
        EXPECT_FALSE(std::filesystem::exists(at("key.txt")));
        turn.commit();
        EXPECT_EQ(turn.paths(), (std::vector<std::string>{at("main.txt"), at("key.txt")}));
    }
    EXPECT_EQ(entries(dir_), (std::map<std::string, std::string>{{"key.txt", "new key\r\n"},
                                                                   {"main.txt", "new main\r\n"}}));
}

// A turn that ends without its commit (a failure, a refusal, a dialog left)
// and one whose writer refused: the earlier files byte for byte, nothing more.
TEST_F(CoreOutputTurn, ATurnNotCommittedOrAbandonedChangesNothing) {
    earlier("main.txt", "earlier main\r\n");
    earlier("tail.txt", "earlier tail\r\n");
    const auto before = entries(dir_);
    try {
        OutputTurn turn;
        LineWriter main(at("main.txt"));
        main.line("half");
        LineWriter(at("tail.txt"), LineWriter::Mode::Append).line("more");
        LineWriter(at("new.txt")).line("new");
        throw RunFailure(RunFailure::Kind::Overflow, "Overflow");
    } catch (const RunFailure&) {
    }
    EXPECT_EQ(entries(dir_), before);
    {
        OutputTurn turn;
        LineWriter(at("main.txt")).line("half");
        OutputTurn::abandonCurrent();
        turn.commit();
    }
    EXPECT_EQ(entries(dir_), before);
}

// A companion the writer cannot open (a folder in its place stands for a
// read-only file, which root could still open): the failure names it as
// before, and the main file the writer opened first is kept.
TEST_F(CoreOutputTurn, ACompanionThatCannotBeOpenedFailsBeforeAnyFileChanges) {
    earlier("main.txt", "earlier main\r\n");
    std::filesystem::create_directory(at("key.txt"));
    const auto before = entries(dir_);
    try {
        OutputTurn turn;
        LineWriter main(at("main.txt"));
        main.line("new main");
        LineWriter key(at("key.txt"));
        ADD_FAILURE() << "a folder was opened for writing";
    } catch (const RunFailure& f) {
        EXPECT_STREQ(f.what(), ("The file '" + at("key.txt") + "' could not be opened for writing: Is a directory.").c_str());
    }
    EXPECT_EQ(entries(dir_), before);
}

// Appending within a turn: to a file from before the turn it goes after
// the earlier bytes, to one the turn wrote after what the turn wrote.
TEST_F(CoreOutputTurn, AppendsFollowTheEarlierFileOrWhatTheTurnWrote) {
    earlier("shared.txt", "earlier\r\n");
    {
        OutputTurn turn;
        LineWriter(at("shared.txt"), LineWriter::Mode::Append).line("cohort 1");
        LineWriter(at("shared.txt"), LineWriter::Mode::Append).line("cohort 2");
        LineWriter(at("fresh.txt")).line("first");
        LineWriter(at("fresh.txt"), LineWriter::Mode::Append).line("second");
        turn.commit();
    }
    EXPECT_EQ(entries(dir_), (std::map<std::string, std::string>{
                                 {"fresh.txt", "first\r\nsecond\r\n"}, {"shared.txt", "earlier\r\ncohort 1\r\ncohort 2\r\n"}}));
}

// A replaced file keeps its permissions; a new one gets those fopen gives
// it; a symbolic link stays a link to the file it names.
TEST_F(CoreOutputTurn, AReplacedFileKeepsItsPermissionsAndLinks) {
    ::chmod(dir_.c_str(), 0700);  // the user's own: the link is followed
    earlier("kept.txt", "earlier\r\n");
    std::filesystem::permissions(at("kept.txt"), std::filesystem::perms(0640));
    earlier("target.txt", "earlier\r\n");
    std::filesystem::create_symlink(at("target.txt"), at("link.txt"));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    {
        OutputTurn turn;
        LineWriter(at("kept.txt")).line("new");
        LineWriter(at("new.txt")).line("new");
        LineWriter(at("link.txt")).line("new");
        turn.commit();
    }
    struct stat st {};
    ASSERT_EQ(::stat(at("kept.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(at("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
    EXPECT_TRUE(std::filesystem::is_symlink(at("link.txt")));
    EXPECT_EQ(slurp(at("target.txt")), "new\r\n");
}

// A file the writer removes (PAPA's missing-loci list when nobody was left
// out) goes only at the commit.
TEST_F(CoreOutputTurn, AFileRemovedInATurnGoesOnlyAtTheCommit) {
    earlier("missing.txt", "earlier\r\n");
    for (bool commit : {false, true}) {
        OutputTurn turn;
        LineWriter(at("missing.txt")).line("nobody");
        removeOutput(at("missing.txt"));
        EXPECT_EQ(slurp(at("missing.txt")), "earlier\r\n");
        if (commit) turn.commit();
    }
    EXPECT_TRUE(entries(dir_).empty());
}

// What a killed run left beside a file (a hidden file of its name, which
// no process holds) goes when a later turn writes that file; every other
// name stays: another file's, one that is not of the pattern, a folder, a
// link, and the hidden file of a turn still at work on the same file.
TEST_F(CoreOutputTurn, ATurnRemovesOnlyTheHiddenFilesAKilledRunLeftOfItsFile) {
    const std::vector<const char*> kept = {
        ".b.txt.moltra-Ab12Cd", ".a.txt.moltra-Ab12C",      ".a.txt.moltra-Ab12Cd~", ".a.txt.moltra-Ab_2Cd",
        "a.txt.moltra-Ab12Cd",  ".a.txt.moltra-Ab12Cd.txt", ".a.txt.moltra-",
    };
    for (const char* name : kept) earlier(name, name);
    earlier("a.txt", "earlier\r\n");
    earlier(".a.txt.moltra-Ab12Cd", "");
    earlier(".a.txt.moltra-zz99ZZ", "half a line");
    std::filesystem::create_directory(at(".a.txt.moltra-Folder"));
    earlier("target.txt", "target");
    std::filesystem::create_symlink(at("target.txt"), at(".a.txt.moltra-Linked"));

    OutputTurn atWork;
    LineWriter(at("a.txt")).line("at work");
    std::map<std::string, std::string> after = entries(dir_);
    after.erase(".a.txt.moltra-Ab12Cd");
    after.erase(".a.txt.moltra-zz99ZZ");
    {
        OutputTurn later;
        LineWriter(at("a.txt")).line("later");
        later.commit();
    }
    after["a.txt"] = "later\r\n";
    EXPECT_EQ(entries(dir_), after);
}

// ------------------------------------------- a turn ended by a signal

// Runs `work` in a child process, another copy of the program, and
// returns once the child called the ready() it is given (or ended); the
// child ends with status 2 when `work` returns or throws.
template <class Work>
pid_t startCopy(Work work) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        try {
            work([&] {
                if (::write(ready[1], "r", 1) != 1) ::_exit(2);
            });
        } catch (...) {
        }
        ::_exit(2);
    }
    ::close(ready[1]);
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    return child;
}

// How the child ended, as waitpid says.
int statusOf(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child ? status : -1;
}

// The program killed mid-run (a logout, a kill), or ended by exit() (Qt's
// way out when the display goes away): the hidden files of the open turn
// go, and so does its lock; a file committed before stays, and so do the
// earlier file and a hidden file the turn did not make; the program ends
// as killed by the signal, or with exit()'s status.
TEST_F(CoreOutputTurn, AnAbruptEndRemovesOnlyTheOpenTurnsHiddenFiles) {
    constexpr int kExit = 0;
    for (int end : {SIGTERM, SIGHUP, SIGINT, kExit}) {
        SCOPED_TRACE(end == kExit ? "exit()" : strsignal(end));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        earlier("main.txt", "earlier main\r\n");
        earlier(".other.txt.moltra-Ab12Cd", "another file's");
        const auto kept = entries(dir_);
        const pid_t child = startCopy([&](auto ready) {
            discardOpenTurnsAtAbruptEnd();
            {
                OutputTurn done;
                LineWriter(at("done.txt")).line("done");
                done.commit();
            }
            OutputTurn turn;
            LineWriter main(at("main.txt"));
            LineWriter fresh(at("new.txt"));
            // Past the buffer: the hidden files have bytes on disk.
            for (int i = 0; i < 10000; ++i) {
                main.line("000152000148");
                fresh.line("000152000148");
            }
            ready();
            if (end == kExit) std::exit(1);
            for (int i = 0; i < 1000000; ++i) main.line("000152000148");
            for (;;) ::pause();
        });
        ASSERT_GT(child, 0);
        if (end != kExit) ::kill(child, end);
        const int status = statusOf(child);
        if (end == kExit) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "status " << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == end) << "status " << status;
        }
        auto expected = kept;
        expected["done.txt"] = "done\r\n";
        EXPECT_EQ(entries(dir_), expected);
    }
}

// The names beginning with "." in the folder: hidden files and locks.
std::vector<std::string> hiddenIn(const std::filesystem::path& dir) {
    std::vector<std::string> hidden;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().front() == '.') hidden.push_back(e.path().filename().string());
    std::sort(hidden.begin(), hidden.end());
    return hidden;
}

// A signal at any moment of a turn's work, the making of a hidden file
// included: a program that makes, writes, commits and drops hidden files
// over and over, ended at random moments, never leaves one, nor a lock.
TEST_F(CoreOutputTurn, ASignalAtAnyMomentLeavesNoHiddenFile) {
    constexpr int kPrograms = 150;
    std::mt19937 random(12345);
    int left = 0;
    for (int trial = 0; trial < kPrograms; ++trial) {
        const pid_t child = startCopy([&](auto ready) {
            discardOpenTurnsAtAbruptEnd();
            ready();
            for (int i = 0;; ++i) {
                OutputTurn turn;
                LineWriter(at("a.txt")).line("a");
                LineWriter(at("b.txt")).line("b");
                if (i % 2) turn.commit();
            }
        });
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGTERM);
        const int status = statusOf(child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
        const auto hidden = hiddenIn(dir_);
        if (!hidden.empty()) ++left;
        for (const std::string& name : hidden) std::filesystem::remove(dir_ / name);
    }
    EXPECT_EQ(left, 0) << "of " << kPrograms << " programs ended at a random moment";
}

// One lock stands for all the hidden files of a turn in a folder: a copy
// of the program at work on the same files in another process (its files
// closed, waiting for its commit) keeps them while a later turn writes
// those files; once that copy is killed, the next turn that writes them
// removes them, and the killed copy's lock with them.
TEST_F(CoreOutputTurn, ACopyAtWorkKeepsItsHiddenFilesAndAKilledOneLosesThem) {
    ::chmod(dir_.c_str(), 0700);
    const pid_t copy = startCopy([&](auto ready) {
        OutputTurn turn;
        LineWriter(at("a.txt")).line("copy");
        LineWriter(at("b.txt")).line("copy");
        ready();
        for (;;) ::pause();
    });
    ASSERT_GT(copy, 0);
    const auto copys = hiddenIn(dir_);
    EXPECT_GE(copys.size(), 2u);
    auto write = [&](const char* text) {
        OutputTurn turn;
        LineWriter(at("a.txt")).line(text);
        LineWriter(at("b.txt")).line(text);
        turn.commit();
    };
    write("later");
    EXPECT_EQ(hiddenIn(dir_), copys);
    ::kill(copy, SIGKILL);
    statusOf(copy);
    write("next");
    EXPECT_EQ(entries(dir_), (std::map<std::string, std::string>{{"a.txt", "next\r\n"}, {"b.txt", "next\r\n"}}));
}

// ------------------------------------- a folder other users may write into

class CoreOutputTurnSharedFolder : public CoreOutputTurn {
protected:
    void SetUp() override {
        CoreOutputTurn::SetUp();
        shared_ = dir_ / "shared";
        std::filesystem::create_directory(shared_);
        ::chmod(shared_.c_str(), 0777);  // no sticky bit: anybody renames anything
    }
    std::string in(const std::string& name) { return (shared_ / name).string(); }
    // The hidden file a turn writes `name` into.
    std::string hiddenOf(const std::string& name) {
        for (const auto& e : std::filesystem::directory_iterator(shared_))
            if (e.path().filename().string().starts_with("." + name + ".moltra-")) return e.path().string();
        return {};
    }
    std::filesystem::path shared_;
};

// Another user swaps the hidden file for a link to a file outside the
// folder (root's own, 0600) once it is written: before the commit, or
// before the writer opens the file again. The link's target keeps its
// mode, owner and bytes, and the user's file stays as it was; the run
// stops, saying why.
TEST_F(CoreOutputTurnSharedFolder, AHiddenFileSwappedForALinkIsNeitherFollowedNorCommitted) {
    const bool root = ::geteuid() == 0;
    for (bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "the file opened again" : "the commit");
        const std::string victim = at(reopen ? "victim-reopen.txt" : "victim-commit.txt");
        std::ofstream(victim) << "victim\r\n";
        ::chmod(victim.c_str(), 0600);
        earlier("shared/t.txt", "earlier\r\n");
        ::chmod(in("t.txt").c_str(), 0666);
        if (root) {
            ASSERT_EQ(::chown(in("t.txt").c_str(), 65534, 65534), 0);
        }
        try {
            OutputTurn turn;
            LineWriter(in("t.txt")).line("new");
            const std::string hidden = hiddenOf("t.txt");
            ASSERT_FALSE(hidden.empty());
            const int racer = raceAnotherUser(
                true,
                [&](auto) {
                    return ::rename(hidden.c_str(), in("taken.txt").c_str()) == 0 &&
                                   ::symlink(victim.c_str(), hidden.c_str()) == 0
                               ? 0
                               : 3;
                },
                [](pid_t child) { ended(child, true); });
            ASSERT_EQ(racer, 0);
            if (reopen) LineWriter(in("t.txt"), LineWriter::Mode::Append).line("more");
            turn.commit();
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.kind(), RunFailure::Kind::FileWrite);
            EXPECT_NE(std::string(f.what()).find("was moved or replaced by someone else"), std::string::npos)
                << f.what();
        }
        struct stat st {};
        ASSERT_EQ(::stat(victim.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(slurp(victim), "victim\r\n");
        ASSERT_EQ(::lstat(in("t.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_EQ(slurp(in("t.txt")), "earlier\r\n");
        std::filesystem::remove_all(shared_);
        std::filesystem::create_directory(shared_);
        ::chmod(shared_.c_str(), 0777);
    }
}

// A chain of `levels` folders "d" below `top`, made and removed one level at
// a time through descriptors: through whole paths each step would walk the
// chain again. Returns the descriptor of the lowest folder.
int makeDeep(const std::filesystem::path& top, int levels) {
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < levels && fd >= 0; ++level) {
        ::mkdirat(fd, "d", 0777);
        const int below = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = below;
    }
    return fd;
}

void removeDeep(int lowest, int levels) {
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd/" + std::to_string(lowest)))
        ::unlinkat(lowest, e.path().filename().c_str(), 0);
    for (int level = 0; level < levels; ++level) {
        const int above = ::openat(lowest, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(lowest);
        ::unlinkat(above, "d", AT_REMOVEDIR);
        lowest = above;
    }
    ::close(lowest);
}

// A hidden name of the file a turn writes, which a killed run seems to
// have left, is swapped in a loop: for an instant a stale hidden file of
// the user's, then a file that is not the program's (a pipe; another
// user's file, where the test runs as root). The tidy-up of each turn
// removes only a file it checked, so the other file is never removed. The
// folder lies deep, so that a step that finds the file by its whole path
// takes long enough for the swap to fall within it.
TEST_F(CoreOutputTurnSharedFolder, TheTidyUpLeavesANameSwappedForAnotherFileAlone) {
    enum class Other { Pipe, AnotherUsersFile };
    std::vector<Other> others = {Other::Pipe};
    if (::geteuid() == 0) others.push_back(Other::AnotherUsersFile);
    constexpr int kLevels = 1000;
    std::filesystem::path deep = shared_;
    for (int level = 0; level < kLevels; ++level) deep /= "d";
    const char *name = ".a.txt.moltra-Ab12Cd", *aside = "other", *stale = "stale";
    for (Other other : others) {
        SCOPED_TRACE(other == Other::Pipe ? "a pipe" : "another user's file");
        const int lowest = makeDeep(shared_, kLevels);
        ASSERT_GE(lowest, 0);
        ::fchmod(lowest, 0777);
        const std::string in = deep.string() + "/";
        std::ofstream(in + stale) << "";
        if (other == Other::Pipe) {
            ASSERT_EQ(::mkfifo((in + aside).c_str(), 0600), 0);
        } else {
            std::ofstream(in + aside) << "not the program's";
            ASSERT_EQ(::chown((in + aside).c_str(), 65534, 65534), 0);
        }
        const int racer = raceAnotherUser(
            false,
            [&](auto ready) {
                if (::chdir(deep.c_str()) != 0) return 2;
                for (bool first = true;; first = false) {
                    if (::link(stale, name) != 0 || ::rename(aside, name) != 0) return 2;
                    if (first) ready();
                    // The other file holds the name for a while.
                    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(5);
                    while (std::chrono::steady_clock::now() < until) {
                    }
                    if (::rename(name, aside) != 0) return 3;  // it was removed
                }
            },
            [&](pid_t child) {
                for (int turns = 0; turns < 200; ++turns) {
                    if (turns % 10 == 0 && ended(child, false)) break;
                    OutputTurn turn;
                    LineWriter(in + "a.txt").line("x");
                }
            });
        EXPECT_EQ(racer, -1) << (racer == 3 ? "the other file was removed" : "the racer failed");
        removeDeep(lowest, kLevels);
    }
}

// A link at a file's name that another user could have put there (the
// folder lets others write into it, sticky or not, or the link is another
// user's) is replaced by the file, never followed: the file it names, in a
// folder only the user can write, keeps its bytes, and so does a file
// there that looks like a killed run's hidden file of it. A link of the
// user's own in a folder of their own is followed, as before.
TEST_F(CoreOutputTurnSharedFolder, ALinkAnotherUserCouldHavePlantedIsReplacedNotFollowed) {
    struct Case {
        const char* what;
        mode_t folder;
        bool anotherUsers;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link where anybody writes", 0777, true, false},
        {"another user's link where anybody writes, sticky", 01777, true, false},
        {"the user's own link where anybody writes", 0777, false, false},
        {"another user's link in the user's own folder", 0755, true, false},
        {"the user's own link in the user's own folder", 0755, false, true},
    };
    const std::filesystem::path mine = dir_ / "mine";
    std::filesystem::create_directory(mine);
    ::chmod(mine.c_str(), 0700);
    const std::string secret = (mine / "secret").string(), stale = (mine / ".secret.moltra-Ab12Cd").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.anotherUsers && ::geteuid() != 0) {
            std::cout << "[ SKIPPED  ] " << c.what << ": another user needs a test run as root\n";
            continue;
        }
        std::filesystem::remove_all(shared_);
        std::filesystem::create_directory(shared_);
        ::chmod(shared_.c_str(), c.folder);
        std::ofstream(secret) << "secret\r\n";
        ::chmod(secret.c_str(), 0600);
        std::ofstream(stale) << "";
        if (c.folder & S_IWOTH) {
            ASSERT_EQ(raceAnotherUser(
                          c.anotherUsers, [&](auto) { return ::symlink(secret.c_str(), in("t.txt").c_str()) == 0 ? 0 : 3; },
                          [](pid_t child) { ended(child, true); }),
                      0);
        } else {
            ASSERT_EQ(::symlink(secret.c_str(), in("t.txt").c_str()), 0);
            if (c.anotherUsers) {
                ASSERT_EQ(::lchown(in("t.txt").c_str(), 65534, 65534), 0);
            }
        }
        {
            OutputTurn turn;
            LineWriter(in("t.txt")).line("new");
            turn.commit();
        }
        struct stat st {};
        ASSERT_EQ(::lstat(in("t.txt").c_str(), &st), 0);
        if (c.followed) {
            EXPECT_TRUE(S_ISLNK(st.st_mode));
            EXPECT_EQ(slurp(secret), "new\r\n");
            continue;
        }
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(slurp(in("t.txt")), "new\r\n");
        EXPECT_EQ(slurp(secret), "secret\r\n");
        EXPECT_TRUE(std::filesystem::exists(stale)) << "a file beside the link's target was removed";
        EXPECT_EQ(hiddenIn(shared_), std::vector<std::string>{});
    }
}

TEST(CoreWindows1252, Utf8BecomesWindows1252Bytes) {
    EXPECT_EQ(toWindows1252("abc"), "abc");
    EXPECT_EQ(toWindows1252("\xC3\xA9t\xC3\xA9"), "\xE9t\xE9");         // été
    EXPECT_EQ(toWindows1252("\xE2\x82\xAC"), "\x80");                   // euro sign
    EXPECT_EQ(toWindows1252("\xE2\x80\x9Cq\xE2\x80\x9D"), "\x93q\x94"); // curly quotes
    EXPECT_EQ(toWindows1252("\xE4\xB8\xAD"), "?");                      // no such character
    EXPECT_EQ(toWindows1252("\xE9t\xE9"), "\xE9t\xE9");                 // already Windows-1252
    EXPECT_EQ(toWindows1252("\xE2\x80\xA2/\xE2\x80\xA2"), "\x95/\x95");   // bullets around a slash
    EXPECT_EQ(toWindows1252("\xC2\x81\xC2\x9D"), "\x81\x9D");             // the unassigned codes pass through
    EXPECT_EQ(toWindows1252("\xC2\x80"), "?");                        // a C1 control 1252 has no byte for
}

// Windows-1252 text that only looks like UTF-8 through an overlong form, a
// surrogate or a code point past U+10FFFF stays as it was.
TEST(CoreWindows1252, MalformedUtf8IsKeptAsWindows1252) {
    for (const char* bytes : {"\xC0\xA0", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x80\x80\xA0"})
        EXPECT_EQ(toWindows1252(bytes), bytes);
}

TEST_F(CoreOutputFile, Windows1252Encoding) {
    std::string path = (dir_ / "w.txt").string();
    { LineWriter(path, LineWriter::Mode::Truncate, LineWriter::Encoding::Windows1252).line("\xC2\xB0" "C"); }
    EXPECT_EQ(slurp(path), "\xB0" "C\r\n");
}

// A line built in place writes the bytes line() writes for the same text,
// in both encodings: a Windows-1252 line is converted as a whole, so a line
// that is not valid UTF-8 as a whole stays as it is, even where a part of
// it alone would have been converted; lines written before and after keep
// their own.
TEST_F(CoreOutputFile, LineBuiltInPlaceEqualsTheSameLineWritten) {
    const char* texts[] = {"Ind-1 , 152148", "Zo\xC3\xAB\t152", "\xE9t\xC3\xA9", "", "\xE2\x82\xAC 12",
                           "\xC0\xA0x"};
    for (auto encoding : {LineWriter::Encoding::Windows1252, LineWriter::Encoding::Bytes}) {
        const std::string written = (dir_ / "written.txt").string(), built = (dir_ / "built.txt").string();
        {
            LineWriter a(written, LineWriter::Mode::Truncate, encoding);
            LineWriter b(built, LineWriter::Mode::Truncate, encoding);
            for (const char* text : texts) {
                a.line("Pop").line(text);
                b.line("Pop");
                b.openLine().append(text);
                b.closeLine();
            }
        }
        EXPECT_EQ(slurp(built), slurp(written)) << static_cast<int>(encoding);
    }
}

}  // namespace
}  // namespace moltra
