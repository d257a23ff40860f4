#include "core/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>

#include "core/byte_words.h"
#include "core/run_failure.h"
#include "core/work_beat.h"

namespace moltra {

namespace {

// The folder part of outputFileName: "\" as "/", and a "/" at the end.
std::string folderPrefix(std::string_view folder) {
    std::string path(folder);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

std::string outputFileName(std::string_view folder, std::string_view baseName, std::string_view suffix) {
    // An empty folder box would otherwise put the files at the top of the
    // filesystem; the run stops at the first file instead.
    if (folder.empty())
        throw RunFailure(RunFailure::Kind::FileWrite, "The file '" + std::string(baseName) + std::string(suffix) +
                                                          "' could not be opened for writing: no output folder was given.");
    std::string path = folderPrefix(folder);
    // The base name is the user's text and some writers build it from table
    // values: whatever it holds, the file stays in the folder.
    std::string name = fileNamePart(baseName) + fileNamePart(suffix);
    if (name == "." || name == "..") name.assign(name.size(), '_');  // the folder itself, the one above
    path += name;
    return path;
}

std::string fileNamePart(std::string_view value) {
    std::string part(value);
    for (char& c : part)
        if (c == '/' || c == '\0') c = '_';
    return part;
}

std::string FileNameParts::of(std::string_view value) {
    const std::string part = fileNamePart(value);
    auto lower = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    std::string candidate = part;
    for (int n = 2; !taken_.insert(lower(candidate)).second; ++n) candidate = part + "~" + std::to_string(n);
    return candidate;
}

namespace {

bool isAscii(std::string_view text) { return bytewords::isAscii(text); }

OutputTurn* openTurn = nullptr;
OutputFolder* openFolder = nullptr;

[[noreturn]] void cannotOpen(const std::string& path, int error) {
    throw RunFailure(RunFailure::Kind::FileWrite,
                     "The file '" + path + "' could not be opened for writing: " + std::strerror(error) + ".");
}

// A full disk shows only here, at a write or at the close that flushes the
// last bytes; the reason is what tells the user what to do.
[[noreturn]] void cannotWrite(const std::string& path, int error) {
    const std::string why = error ? std::string(": ") + std::strerror(error) : std::string();
    throw RunFailure(RunFailure::Kind::FileWrite, "The file '" + path + "' could not be written" + why + ".");
}

// Every open here is by name in a folder held open, never through a link
// at that name, and never waits on a pipe.
constexpr int kOpenHere = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Refuses what fopen(path, "wb") would refuse (a folder, a file the user
// may not write), tried without changing the file.
void checkWritable(int folder, const std::string& name, const std::string& shown) {
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | kOpenHere);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // No file yet (the hidden file tells whether the folder can take one),
    // a pipe nobody reads, or a link the commit replaces: nothing of a file
    // to keep.
    if (errno == ENOENT || errno == ENXIO || errno == ELOOP) return;
    cannotOpen(shown, errno);
}

// Whether a link at an output name may be followed, as fopen would: the
// user made it (it is theirs) in a folder of their own that no one else
// may write into. Anywhere else another user may have planted it, or put
// theirs in place of the user's, to have the run write over the file it
// names (and tidy up beside it); there the link itself is replaced.
bool followable(int folder, const struct stat& link) {
    struct stat st = {};
    return link.st_uid == ::geteuid() && ::fstat(folder, &st) == 0 && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The hidden names a turn writes a file under are the folder, this prefix
// and the six letters or digits of the turn's lock there: in the file's own
// folder so that the rename stays on one file system, a leading "." keeps
// them out of every file list, and the name is cut so that they stay valid
// names. The lock itself is the prefix without a name: ".moltra-XXXXXX".
constexpr std::size_t kUniqueMarks = 6;  // the XXXXXX of mkostemp
constexpr std::string_view kLockPrefix = ".moltra-";

std::string hiddenPrefix(const std::string& name) {
    constexpr std::size_t kLongest = 200;  // of 255, leaving room for the marks
    return "." + name.substr(0, kLongest) + ".moltra-";
}

bool isUniqueMark(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Whether `entry` is a hidden name of this prefix, as the turns make them.
bool isHiddenOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kUniqueMarks || entry.substr(0, prefix.size()) != prefix) return false;
    for (char c : entry.substr(prefix.size()))
        if (!isUniqueMark(c)) return false;
    return true;
}

// The lock of the turn that made a hidden name: the same marks.
std::string lockOf(std::string_view hidden) {
    return std::string(kLockPrefix) + std::string(hidden.substr(hidden.size() - kUniqueMarks));
}

// Whether `name` in the folder is, without following a link, the file
// open as `fd`.
bool namesFile(int folder, const std::string& name, int fd) {
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Whether a lock can be taken on the open file: false while another holds
// it, and where the file system has no locks.
bool lockFree(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// Whether an open file is the user's own plain file.
bool ownFile(int fd) {
    struct stat st = {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// The hidden files of a turn are known as the turn's by their marks: the
// turn holds the lock of its lock file in the folder for as long as it has
// them, so that a later run can tell the files of a run that was killed
// (its lock went with it) from those of a copy of the program still at
// work. One lock for the turn's files, not one for each: a lock is an open
// descriptor, and a writer of a file per parent or cohort writes thousands.
// The lock file is made before the turn's first hidden file there and
// removed after its last, and the sweep makes no hidden file; so a hidden
// file whose lock file is gone, or whose lock can be taken, is a killed
// run's. A lock file is removed under its lock, so that no turn takes it
// up meanwhile (the turn checks after locking that its name still leads to
// it), and a hidden file locked itself (by a copy of the program that
// locks each) is kept. Where the file system has no locks, every file is
// kept.
// The checks are made on the open files, not on their names, and a name
// is removed only if it still leads to the file checked. One window is
// left, between that last look at the name and its removal: nothing
// removes a name only if it still is a given file. So the sweep is made
// only in a folder where no other user can swap names (see sweepable); in
// a folder others may write into, a killed run's hidden files stay for the
// user to remove.
void removeIfStale(int folder, const std::string& name) {
    struct stat named = {};
    // Not even opened: a device, a pipe, a link.
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) return;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | kOpenHere);
    if (fd < 0) return;
    if (ownFile(fd) && lockFree(fd)) {
        const std::string lockName = lockOf(name);
        const int lock = ::openat(folder, lockName.c_str(), O_RDONLY | kOpenHere);
        const bool stale = lock < 0 ? errno == ENOENT
                                    : ownFile(lock) && lockFree(lock) && namesFile(folder, lockName, lock);
        if (stale && namesFile(folder, name, fd)) ::unlinkat(folder, name.c_str(), 0);
        if (lock >= 0) ::close(lock);
    }
    ::close(fd);
}

// A killed run's lock file, once its lock can be taken: the hidden files
// it stood for are then a killed run's whether it is there or not.
void removeLockIfStale(int folder, const std::string& name) {
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | kOpenHere);
    if (fd < 0) return;
    if (ownFile(fd) && lockFree(fd) && namesFile(folder, name, fd)) ::unlinkat(folder, name.c_str(), 0);
    ::close(fd);
}

// Whether only the user (or root) can rename or remove the entries of the
// folder: it is theirs, and no one else may write into it, or its sticky
// bit keeps each entry to its owner.
bool sweepable(int folder) {
    struct stat st = {};
    if (::fstat(folder, &st) != 0 || (st.st_uid != ::geteuid() && st.st_uid != 0)) return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

// Takes the lock of a lock file just made; false when the file is no
// longer there (another run took it for stale between its making and the
// lock, and removes it), so that another is made. A file system without
// locks leaves it unlocked, which keeps the turn's files from every sweep.
bool lockHidden(int fd, int folder, const std::string& name) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
    return namesFile(folder, name, fd);
}

// Six letters or digits, as mkostemp makes them; the name is made with
// O_EXCL, so a name taken already only means another try.
std::string uniqueMarks() {
    static constexpr char kMarks[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string marks(kUniqueMarks, 'X');
    for (char& c : marks) c = kMarks[random() % (sizeof kMarks - 1)];
    return marks;
}

[[noreturn]] void hiddenFileTaken(const std::string& path, const std::string& hidden, const char* step) {
    throw RunFailure(RunFailure::Kind::FileWrite, "The file '" + path + "' could not be " + step +
                                                      ": the hidden file '" + hidden +
                                                      "' it was being written to was moved or replaced by "
                                                      "someone else, so the file was left as it was.");
}

// Copies the bytes of the file `name` in the folder to the end of `to`.
bool copyInto(int folder, const std::string& name, int to) {
    const int in = ::openat(folder, name.c_str(), O_RDONLY | kOpenHere);
    if (in < 0) return false;
    char block[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(in, block, sizeof block);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, block + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    const int error = errno;
    ::close(in);
    errno = error;
    return ok;
}

}  // namespace

// ------------------------------------------------ hidden files a signal finds
// A program ended by a signal removes its open turns' hidden files in the
// handler, where nothing may allocate, lock or throw: each hidden file is
// published in a slot the handler reads as it is, the folder's descriptor
// and the name as plain bytes. Slots come in blocks that are never freed
// (a handler may be reading one), and a slot is reused for the next hidden
// file once its own is gone.
// The state is odd while the slot names a file and changes at each use:
// the handler takes what it read only if the state was the same odd value
// before and after, so a slot being let go or filled again is passed over.
// A hidden file is made and published with the ending signals held back in
// its thread, and a handler in another thread waits until no file is
// between the two (see MakingFile); a file is let go the moment after it
// is committed or removed, and a signal between the two steps finds it
// gone. The lock files go last, after the files they stand for.
struct HiddenSlot {
    static constexpr std::size_t kNameSize = 256;  // a hidden name is at most 215 bytes
    std::atomic<bool> taken{false};
    std::atomic<unsigned> state{0};
    std::atomic<pid_t> owner{0};  // a forked child's handler leaves its parent's files alone
    std::atomic<int> folder{-1};
    std::atomic<bool> lock{false};  // a turn's lock file
    std::atomic<char> name[kNameSize];
    std::atomic<std::size_t>* blockTaken = nullptr;
};

namespace {

static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<char>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "a signal handler reads the slots");

struct HiddenSlots {
    static constexpr std::size_t kCount = 64;
    HiddenSlot slot[kCount];
    std::atomic<std::size_t> taken{0};  // a full block is passed over at once
    HiddenSlots* next = nullptr;        // set before the block is published, never changed
    HiddenSlots() {
        for (HiddenSlot& one : slot) one.blockTaken = &taken;
    }
};

std::atomic<HiddenSlots*> hiddenSlots{nullptr};

void fill(HiddenSlot& slot, int folder, const std::string& name, bool lock) {
    slot.owner.store(::getpid(), std::memory_order_relaxed);
    slot.folder.store(folder, std::memory_order_relaxed);
    slot.lock.store(lock, std::memory_order_relaxed);
    for (std::size_t i = 0; i <= name.size(); ++i) slot.name[i].store(name.c_str()[i], std::memory_order_relaxed);
    slot.state.store(slot.state.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

HiddenSlot* publishHidden(int folder, const std::string& name, bool lock) {
    if (name.size() >= HiddenSlot::kNameSize) return nullptr;
    for (HiddenSlots* block = hiddenSlots.load(std::memory_order_acquire); block; block = block->next) {
        if (block->taken.load(std::memory_order_relaxed) == HiddenSlots::kCount) continue;
        for (HiddenSlot& slot : block->slot)
            if (!slot.taken.load(std::memory_order_relaxed) && !slot.taken.exchange(true, std::memory_order_acquire)) {
                block->taken.fetch_add(1, std::memory_order_relaxed);
                fill(slot, folder, name, lock);
                return &slot;
            }
    }
    auto* block = new HiddenSlots;  // kept for the life of the program
    block->slot[0].taken.store(true, std::memory_order_relaxed);
    block->taken.store(1, std::memory_order_relaxed);
    fill(block->slot[0], folder, name, lock);
    block->next = hiddenSlots.load(std::memory_order_relaxed);
    while (!hiddenSlots.compare_exchange_weak(block->next, block, std::memory_order_release,
                                              std::memory_order_relaxed)) {
    }
    return &block->slot[0];
}

void letGo(HiddenSlot* slot) {
    if (!slot) return;
    slot->state.store(slot->state.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    // What fills the slot next comes after this in every handler's view.
    std::atomic_thread_fence(std::memory_order_release);
    slot->taken.store(false, std::memory_order_release);
    slot->blockTaken->fetch_sub(1, std::memory_order_relaxed);
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The files being made, and whether the program is ending: a file made
// once the end has begun would outlive it, so its maker waits for the end.
std::atomic<int> makingFiles{0};
std::atomic<bool> ending{false};
static_assert(std::atomic<int>::is_always_lock_free);

// Between the making of a file and its publication nothing may end the
// program: the ending signals are held back in this thread (they come
// when the file is published), and the program's end, begun in another
// thread (a handler, exit()), waits for the file.
class MakingFile {
public:
    MakingFile() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kEndSignals) sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
        makingFiles.fetch_add(1);
        if (ending.load()) {
            makingFiles.fetch_sub(1);
            for (;;) ::pause();  // the program ends in the thread that began it
        }
    }
    ~MakingFile() {
        makingFiles.fetch_sub(1);
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    MakingFile(const MakingFile&) = delete;
    MakingFile& operator=(const MakingFile&) = delete;

private:
    sigset_t before_;
};

// Makes `name` in the folder, new, and publishes it; -1 and errno when it
// cannot be made.
int makePublished(int folder, const std::string& name, bool lock, HiddenSlot*& slot) {
    MakingFile making;
    const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenHere, 0600);
    slot = fd >= 0 ? publishHidden(folder, name, lock) : nullptr;
    return fd;
}

// Removes every published file of this process, the lock files last; what
// a signal handler or exit() may call, in any thread.
void removePublished() {
    ending.store(true);
    // A file being made in another thread is published within a moment; a
    // count a fork copied from a thread it left behind is waited for no
    // longer than that.
    timespec start = {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    while (makingFiles.load() != 0) {
        timespec now = {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec >= 2) break;
    }
    const pid_t self = ::getpid();
    for (bool locks : {false, true})
        for (HiddenSlots* block = hiddenSlots.load(std::memory_order_acquire); block; block = block->next)
            for (HiddenSlot& slot : block->slot) {
                const unsigned before = slot.state.load(std::memory_order_acquire);
                if (before % 2 == 0 || slot.owner.load(std::memory_order_relaxed) != self ||
                    slot.lock.load(std::memory_order_relaxed) != locks)
                    continue;
                const int folder = slot.folder.load(std::memory_order_relaxed);
                char name[HiddenSlot::kNameSize];
                for (std::size_t i = 0; i < HiddenSlot::kNameSize; ++i)
                    if ((name[i] = slot.name[i].load(std::memory_order_relaxed)) == '\0') break;
                name[HiddenSlot::kNameSize - 1] = '\0';
                std::atomic_thread_fence(std::memory_order_acquire);
                if (slot.state.load(std::memory_order_relaxed) == before) ::unlinkat(folder, name, 0);
            }
}

extern "C" void removeHiddenAndEnd(int signal) {
    removePublished();
    // The signal's own end, with its status: it waits, blocked, until the
    // handler returns.
    struct sigaction original = {};
    original.sa_handler = SIG_DFL;
    sigemptyset(&original.sa_mask);
    ::sigaction(signal, &original, nullptr);
    ::raise(signal);
}

extern "C" void removeHiddenAtExit() { removePublished(); }

// Whether exit() is to remove the published files, and whether it will.
bool removeAtExit = false;
bool removingAtExit = false;

}  // namespace

void discardOpenTurnsAtAbruptEnd() {
    struct sigaction action = {};
    action.sa_handler = removeHiddenAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndSignals) sigaddset(&action.sa_mask, signal);
    for (int signal : kEndSignals) {
        struct sigaction was = {};
        if (::sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
    // Qt ends the program with exit() when the window system's connection
    // breaks (a logout ends it, and a program started from the menu gets
    // no SIGHUP), wherever the program is: the turn open then is never
    // left by its own way. (Set up with the first turn, so that it comes
    // before the clean-ups of what was set up until then.)
    removeAtExit = true;
}

// ------------------------------------------------------------ the run's folder

OutputFolder::OutputFolder(std::string_view folder)
    : prefix_(folder.empty() ? std::string() : folderPrefix(folder)), previous_(openFolder) {
    openFolder = this;
}

OutputFolder::~OutputFolder() {
    if (fd_ >= 0) ::close(fd_);
    openFolder = previous_;
}

OutputFolder* OutputFolder::current() { return openFolder; }

int OutputFolder::descriptor(const std::string& shown) {
    if (fd_ < 0) {
        fd_ = ::open(prefix_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) cannotOpen(shown, errno);
    }
    return fd_;
}

// ------------------------------------------------------------ one writer's turn

OutputTurn::OutputTurn() : previous_(openTurn) {
    openTurn = this;
    if (removeAtExit && !removingAtExit) removingAtExit = std::atexit(removeHiddenAtExit) == 0;
}

OutputTurn::~OutputTurn() {
    discard();
    for (auto& [path, folder] : folders_) {
        for (TurnLock& lock : folder.locks) {
            if (namesFile(folder.fd, lock.name, lock.fd)) ::unlinkat(folder.fd, lock.name.c_str(), 0);
            letGo(lock.slot);
            ::close(lock.fd);
        }
        if (!folder.borrowed) ::close(folder.fd);
    }
    openTurn = previous_;
}

OutputTurn* OutputTurn::current() { return openTurn; }

void OutputTurn::abandonCurrent() {
    if (openTurn) openTurn->abandoned_ = true;
}

OutputTurn::Pending* OutputTurn::find(const std::string& path) {
    const auto at = index_.find(path);
    return at == index_.end() ? nullptr : &pending_[at->second];
}

OutputTurn::Place OutputTurn::place(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    Place at;
    at.shown = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    at.name = slash == std::string::npos ? path : path.substr(slash + 1);
    at.folder = &folder(at.shown, AT_FDCWD, at.shown.empty() ? std::string(".") : at.shown, path);
    // A link the user may have followed is followed link by link, each
    // from the folder it lies in, as the system would.
    for (int links = 0;; ++links) {
        struct stat st = {};
        if (::fstatat(at.folder->fd, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
            return at;
        if (!followable(at.folder->fd, st)) {
            at.replacedLink = true;
            return at;
        }
        if (links == 40) cannotOpen(path, ELOOP);
        std::string target(static_cast<std::size_t>(st.st_size) + 1, '\0');
        const ssize_t length = ::readlinkat(at.folder->fd, at.name.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) cannotOpen(path, length < 0 ? errno : ELOOP);
        target.resize(static_cast<std::size_t>(length));
        const std::size_t cut = target.rfind('/');
        std::string name = cut == std::string::npos ? target : target.substr(cut + 1);
        if (name.empty() || name == "." || name == "..") cannotOpen(path, EISDIR);
        if (cut != std::string::npos) {
            const std::string below = target.substr(0, cut + 1);
            const std::string key = below.front() == '/' ? below : at.shown + below;
            at.folder = &folder(key, at.folder->fd, below, path);
            at.shown = key;
        }
        at.name = std::move(name);
    }
}

OutputTurn::Folder& OutputTurn::folder(const std::string& key, int base, const std::string& relative,
                                       const std::string& shown) {
    auto [at, added] = folders_.try_emplace(key);
    Folder& folder = at->second;
    if (!added) return folder;
    OutputFolder* run = OutputFolder::current();
    try {
        if (run && !run->prefix_.empty() && run->prefix_ == key) {
            folder.fd = run->descriptor(shown);
            folder.borrowed = true;
        } else {
            folder.fd = ::openat(base, relative.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder.fd < 0) cannotOpen(shown, errno);
        }
    } catch (...) {
        folders_.erase(at);
        throw;
    }
    // Listed once a turn: a writer may write many files into one folder.
    const int listing = ::openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir && listing >= 0) ::close(listing);
    if (!dir) return folder;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() > kUniqueMarks && name[0] == '.' && name.find(".moltra-") != std::string_view::npos)
            folder.hidden.emplace_back(name);
    }
    ::closedir(dir);
    if (sweepable(folder.fd))
        for (const std::string& entry : folder.hidden)
            if (isHiddenOf(entry, kLockPrefix)) removeLockIfStale(folder.fd, entry);
    return folder;
}

void OutputTurn::takeLock(Folder& folder, const std::string& shown) {
    for (int tries = 0;; ++tries) {
        TurnLock lock;
        lock.marks = uniqueMarks();
        lock.name = std::string(kLockPrefix) + lock.marks;
        lock.fd = makePublished(folder.fd, lock.name, true, lock.slot);
        if (lock.fd < 0 && errno == EEXIST && tries < 100) continue;
        if (lock.fd < 0) cannotOpen(shown, errno);
        if (lockHidden(lock.fd, folder.fd, lock.name)) {
            folder.locks.push_back(lock);
            return;
        }
        letGo(lock.slot);
        ::close(lock.fd);
        if (tries == 100) cannotOpen(shown, EAGAIN);
    }
}

namespace {

OutputTurn::FileId idOf(int fd) {
    struct stat st = {};
    ::fstat(fd, &st);
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
            static_cast<unsigned>(st.st_uid)};
}

bool sameId(const OutputTurn::FileId& a, const OutputTurn::FileId& b) {
    return a.device == b.device && a.inode == b.inode && a.owner == b.owner;
}

// The hidden file `name` opened again as `flags` ask, if it still is the
// file the turn made; -1 otherwise (errno says why, when it could not be
// opened at all).
int openMade(int folder, const std::string& name, int flags, const OutputTurn::FileId& id) {
    const int fd = ::openat(folder, name.c_str(), flags | kOpenHere);
    if (fd < 0) return -1;
    if (sameId(idOf(fd), id)) return fd;
    ::close(fd);
    errno = 0;
    return -1;
}

}  // namespace

std::FILE* OutputTurn::open(const std::string& path, bool append) {
    if (listed_.insert(path).second) paths_.push_back(path);

    const Place at = place(path);
    Folder& folder = *at.folder;
    const std::string real = at.shown + at.name;
    Pending* earlier = find(real);
    if (earlier && !earlier->temp.empty()) {
        // Opened again only if the name still is the file the turn made.
        const int fd = openMade(earlier->folder, earlier->name, O_WRONLY | (append ? O_APPEND : 0), earlier->id);
        if (fd < 0 && errno != ELOOP && errno != 0) cannotOpen(path, errno);
        if (fd < 0) hiddenFileTaken(path, earlier->temp, "opened for writing");
        std::FILE* f = append || ::ftruncate(fd, 0) == 0 ? ::fdopen(fd, append ? "ab" : "wb") : nullptr;
        if (!f) {
            const int error = errno;
            ::close(fd);
            cannotOpen(path, error);
        }
        return f;
    }
    const bool removing = earlier != nullptr;  // removed earlier in the turn
    if (!at.replacedLink) checkWritable(folder.fd, at.name, path);

    Pending pending;
    pending.path = real;
    pending.folder = folder.fd;
    pending.target = at.name;
    struct stat st {};
    pending.existed = !at.replacedLink &&
                      ::fstatat(folder.fd, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    if (pending.existed) {
        pending.mode = st.st_mode & 07777;
        pending.owner = st.st_uid;
        pending.group = st.st_gid;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        pending.mode = 0666 & ~mask;
    }
    const std::string prefix = hiddenPrefix(at.name);
    if (sweepable(folder.fd))
        for (const std::string& entry : folder.hidden)
            if (isHiddenOf(entry, prefix)) removeIfStale(folder.fd, entry);
    int fd = -1;
    for (int tries = 0;; ++tries) {
        if (folder.locks.empty()) takeLock(folder, path);
        pending.name = prefix + folder.locks.back().marks;
        fd = makePublished(folder.fd, pending.name, false, pending.slot);
        if (fd >= 0) break;
        // The name is taken (a killed run's file, or one someone put there):
        // the turn goes on under new marks.
        if (errno != EEXIST || tries == 100) cannotOpen(path, errno);
        takeLock(folder, path);
    }
    pending.temp = at.shown + pending.name;
    pending.id = idOf(fd);
    auto fail = [&](int error) {
        ::close(fd);
        pending.drop();
        cannotOpen(path, error);
    };
    if (append && pending.existed && !removing && !copyInto(folder.fd, at.name, fd)) fail(errno);
    std::FILE* f = ::fdopen(fd, append ? "ab" : "wb");
    if (!f) fail(errno);
    if (earlier) {
        *earlier = pending;
    } else {
        index_.emplace(real, pending_.size());
        pending_.push_back(pending);
    }
    return f;
}

void OutputTurn::remove(const std::string& path) {
    Place at;
    try {
        at = place(path);
    } catch (const RunFailure&) {
        return;  // a folder that cannot be opened holds no file to remove
    }
    const std::string real = at.shown + at.name;
    if (Pending* p = find(real)) {
        p->drop();
        return;
    }
    Pending gone;
    gone.path = real;
    gone.folder = at.folder->fd;
    gone.target = at.name;
    index_.emplace(real, pending_.size());
    pending_.push_back(gone);
}

void OutputTurn::commit() {
    if (abandoned_) {
        discard();
        return;
    }
    for (Pending& p : pending_) {
        if (p.temp.empty()) {
            ::unlinkat(p.folder, p.target.c_str(), 0);
            continue;
        }
        // Mode and owner are set on the file the turn made, whatever its
        // name leads to now, and the rename moves whatever the name leads
        // to: it must still be that file. (Someone who swaps it in the
        // instant between could as well rename a file over the user's: the
        // folder lets them.)
        const int fd = openMade(p.folder, p.name, O_RDONLY, p.id);
        if (fd >= 0) {
            ::fchmod(fd, static_cast<mode_t>(p.mode));
            // Only a privileged user can give the file its owner back; for
            // any other the file is the user's own already, so a refusal is
            // no fault.
            if (p.existed) {
                [[maybe_unused]] const int owned =
                    ::fchown(fd, static_cast<uid_t>(p.owner), static_cast<gid_t>(p.group));
            }
        }
        if (fd < 0 || !namesFile(p.folder, p.name, fd)) {
            if (fd >= 0) ::close(fd);
            const std::string failed = p.path, hidden = p.temp;
            discard();
            hiddenFileTaken(failed, hidden, "replaced");
        }
        const int renamed = ::renameat(p.folder, p.name.c_str(), p.folder, p.target.c_str());
        const int error = errno;
        ::close(fd);
        if (renamed != 0) {
            const std::string failed = p.path;
            discard();
            throw RunFailure(RunFailure::Kind::FileWrite,
                             "The file '" + failed + "' could not be replaced: " + std::strerror(error) + ".");
        }
        p.temp.clear();  // it is the file now
        p.drop();
    }
    pending_.clear();
    index_.clear();
}

void OutputTurn::discard() {
    for (Pending& p : pending_) p.drop();
    pending_.clear();
    index_.clear();
}

void OutputTurn::Pending::drop() {
    if (!temp.empty()) {
        struct stat named = {};
        if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameId({static_cast<unsigned long long>(named.st_dev), static_cast<unsigned long long>(named.st_ino),
                    static_cast<unsigned>(named.st_uid)},
                   id))
            ::unlinkat(folder, name.c_str(), 0);
    }
    letGo(slot);
    slot = nullptr;
    temp.clear();
}

void removeOutput(const std::string& path) {
    if (OutputTurn* turn = OutputTurn::current()) {
        turn->remove(path);
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

LineWriter::LineWriter(const std::string& path, Mode mode, Encoding encoding, LineEnd lineEnd)
    : path_(path), encoding_(encoding), lfOnly_(lineEnd == LineEnd::Lf) {
    if (OutputTurn* turn = OutputTurn::current()) {
        file_ = turn->open(path, mode == Mode::Append);
    } else {
        file_ = std::fopen(path.c_str(), mode == Mode::Append ? "ab" : "wb");
        if (!file_) cannotOpen(path, errno);
    }
    buffer_.reserve(1 << 16);
}

LineWriter::~LineWriter() {
    try {
        close();
    } catch (...) {
        // A failure while unwinding has been reported by the first failure.
    }
}

LineWriter& LineWriter::put(std::string_view text) {
    if (encoding_ == Encoding::Windows1252 && !isAscii(text))
        buffer_ += toWindows1252(text);
    else
        buffer_ += text;
    if (buffer_.size() >= (1 << 16)) flushBuffer();
    return *this;
}

LineWriter& LineWriter::put(char c) {
    buffer_.push_back(c);
    return *this;
}

LineWriter& LineWriter::put(long long number) {
    buffer_ += std::to_string(number);
    return *this;
}

LineWriter& LineWriter::endLine() {
    if (lfOnly_)
        buffer_ += '\n';
    else
        buffer_ += "\r\n";
    if (buffer_.size() >= (1 << 16)) flushBuffer();
    return *this;
}

LineWriter& LineWriter::line(std::string_view text) { return put(text).endLine(); }

std::string& LineWriter::openLine() {
    open_ = buffer_.size();
    return buffer_;
}

LineWriter& LineWriter::closeLine() {
    const std::string_view text = std::string_view(buffer_).substr(open_);
    if (encoding_ == Encoding::Windows1252 && !isAscii(text)) {
        std::string converted = toWindows1252(text);
        buffer_.resize(open_);
        buffer_ += converted;
    }
    return endLine();
}

void LineWriter::flushBuffer() {
    if (!file_ || buffer_.empty()) return;
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
        const int error = errno;
        buffer_.clear();
        cannotWrite(path_, error);
    }
    buffer_.clear();
    workBeat();
}

void LineWriter::close() {
    if (!file_) return;
    std::FILE* f = file_;
    try {
        flushBuffer();
    } catch (...) {
        file_ = nullptr;
        std::fclose(f);
        throw;
    }
    file_ = nullptr;
    errno = 0;
    if (std::fclose(f) != 0) cannotWrite(path_, errno);
}

}  // namespace moltra
