#include "core/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>

#include "core/byte_words.h"
#include "core/run_failure.h"
#include "core/work_beat.h"

namespace moltra {

std::string outputFileName(std::string_view folder, std::string_view baseName, std::string_view suffix) {
    // An empty folder box would otherwise put the files at the top of the
    // filesystem; the run stops at the first file instead.
    if (folder.empty())
        throw RunFailure(RunFailure::Kind::FileWrite, "The file '" + std::string(baseName) + std::string(suffix) +
                                                          "' could not be opened for writing: no output folder was given.");
    std::string path(folder);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || path.back() != '/') path += '/';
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

// The file a write to `path` reaches: a symbolic link is followed, as
// fopen follows it, so that the commit replaces the file, not the link.
std::string realPath(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

// Refuses what fopen(path, "wb") would refuse (a folder, a file the user
// may not write), tried without changing the file.
void checkWritable(const std::string& path, const std::string& shown) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // No file yet (the hidden file tells whether the folder can take one),
    // or a pipe nobody reads: nothing of a file to keep.
    if (errno == ENOENT || errno == ENXIO) return;
    cannotOpen(shown, errno);
}

// The hidden names a turn writes a file under are the folder, this prefix
// and six letters or digits: in the file's own folder so that the rename
// stays on one file system, a leading "." keeps them out of every file list,
// and the name is cut so that they stay valid names.
struct HiddenName {
    std::string folder;  // "" or ending in "/"
    std::string prefix;
};
constexpr std::size_t kUniqueMarks = 6;  // the XXXXXX of mkostemp

HiddenName hiddenName(const std::string& real) {
    const std::size_t slash = real.rfind('/');
    HiddenName hidden;
    hidden.folder = slash == std::string::npos ? std::string() : real.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? real : real.substr(slash + 1);
    constexpr std::size_t kLongest = 200;  // of 255, leaving room for the marks
    if (name.size() > kLongest) name.resize(kLongest);
    hidden.prefix = "." + name + ".moltra-";
    return hidden;
}

bool isUniqueMark(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Whether `entry` is a hidden name of this prefix, as mkostemp makes them.
bool isHiddenOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kUniqueMarks || entry.substr(0, prefix.size()) != prefix) return false;
    for (char c : entry.substr(prefix.size()))
        if (!isUniqueMark(c)) return false;
    return true;
}

// Whether `name` in the folder is, without following a link, the file
// open as `fd`.
bool namesFile(int folder, const std::string& name, int fd) {
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

bool sameFile(int a, int b) {
    struct stat one = {};
    struct stat other = {};
    return ::fstat(a, &one) == 0 && ::fstat(b, &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

// The hidden files a turn writes are locked for as long as the turn has
// them, so that a later run can tell the file of a run that was killed
// (its lock went with it) from that of a copy of the program still at work.
// Only a hidden file of the user's own whose lock can be taken is removed,
// and it is removed under that lock, so that no writer can take it up
// meanwhile. Where the file system has no locks, every file is kept.
// The checks are made on the open file, not on its name, and the name is
// removed only if it still leads to that file. One window is left, between
// that last look at the name and its removal: nothing removes a name only
// if it still is a given file. So the sweep is made only in a folder where
// no other user can swap names (see sweepable); in a folder others may
// write into, a killed run's hidden file stays for the user to remove.
void removeIfStale(int folder, const std::string& name) {
    struct stat named = {};
    // Not even opened: a device, a pipe, a link.
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) return;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held = {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesFile(folder, name, fd))
        ::unlinkat(folder, name.c_str(), 0);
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

// Takes the lock of a hidden file just made; false when the file is no
// longer there to write (another run took it for stale between its making
// and the lock, and removes it), so that another is made. A file system
// without locks leaves it unlocked, which keeps it from every sweep.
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

// Copies the bytes of the file at `from` to the end of `to`.
bool copyInto(const std::string& from, int to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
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
// A hidden file is published the moment after it is made and let go the
// moment after it is committed or removed; a signal between the two steps
// of either finds no file or one already gone.
struct HiddenSlot {
    static constexpr std::size_t kNameSize = 256;  // a hidden name is at most 215 bytes
    std::atomic<bool> taken{false};
    std::atomic<unsigned> state{0};
    std::atomic<pid_t> owner{0};  // a forked child's handler leaves its parent's files alone
    std::atomic<int> folder{-1};
    std::atomic<char> name[kNameSize];
};

namespace {

static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<char>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
              "a signal handler reads the slots");

struct HiddenSlots {
    static constexpr std::size_t kCount = 64;
    HiddenSlot slot[kCount];
    HiddenSlots* next = nullptr;  // set before the block is published, never changed
};

std::atomic<HiddenSlots*> hiddenSlots{nullptr};

void fill(HiddenSlot& slot, int folder, const std::string& name) {
    slot.owner.store(::getpid(), std::memory_order_relaxed);
    slot.folder.store(folder, std::memory_order_relaxed);
    for (std::size_t i = 0; i <= name.size(); ++i) slot.name[i].store(name.c_str()[i], std::memory_order_relaxed);
    slot.state.store(slot.state.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

HiddenSlot* publishHidden(int folder, const std::string& name) {
    if (name.size() >= HiddenSlot::kNameSize) return nullptr;
    for (HiddenSlots* block = hiddenSlots.load(std::memory_order_acquire); block; block = block->next)
        for (HiddenSlot& slot : block->slot)
            if (!slot.taken.exchange(true, std::memory_order_acquire)) {
                fill(slot, folder, name);
                return &slot;
            }
    auto* block = new HiddenSlots;  // kept for the life of the program
    block->slot[0].taken.store(true, std::memory_order_relaxed);
    fill(block->slot[0], folder, name);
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
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void removeHiddenAndEnd(int signal) {
    const pid_t self = ::getpid();
    for (HiddenSlots* block = hiddenSlots.load(std::memory_order_acquire); block; block = block->next)
        for (HiddenSlot& slot : block->slot) {
            const unsigned before = slot.state.load(std::memory_order_acquire);
            if (before % 2 == 0 || slot.owner.load(std::memory_order_relaxed) != self) continue;
            const int folder = slot.folder.load(std::memory_order_relaxed);
            char name[HiddenSlot::kNameSize];
            for (std::size_t i = 0; i < HiddenSlot::kNameSize; ++i)
                if ((name[i] = slot.name[i].load(std::memory_order_relaxed)) == '\0') break;
            name[HiddenSlot::kNameSize - 1] = '\0';
            std::atomic_thread_fence(std::memory_order_acquire);
            if (slot.state.load(std::memory_order_relaxed) == before) ::unlinkat(folder, name, 0);
        }
    // The signal's own end, with its status: it waits, blocked, until the
    // handler returns.
    struct sigaction original = {};
    original.sa_handler = SIG_DFL;
    sigemptyset(&original.sa_mask);
    ::sigaction(signal, &original, nullptr);
    ::raise(signal);
}

}  // namespace

void discardOpenTurnsOnSignals() {
    struct sigaction action = {};
    action.sa_handler = removeHiddenAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndSignals) sigaddset(&action.sa_mask, signal);
    for (int signal : kEndSignals) {
        struct sigaction was = {};
        if (::sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

OutputTurn::OutputTurn() : previous_(openTurn) { openTurn = this; }

OutputTurn::~OutputTurn() {
    discard();
    for (auto& [path, folder] : folders_) ::close(folder.fd);
    openTurn = previous_;
}

OutputTurn* OutputTurn::current() { return openTurn; }

void OutputTurn::abandonCurrent() {
    if (openTurn) openTurn->abandoned_ = true;
}

OutputTurn::Pending* OutputTurn::find(const std::string& real) {
    for (Pending& p : pending_)
        if (p.path == real) return &p;
    return nullptr;
}

std::FILE* OutputTurn::open(const std::string& path, bool append) {
    bool listed = false;
    for (const std::string& p : paths_) listed = listed || p == path;
    if (!listed) paths_.push_back(path);

    const std::string real = realPath(path);
    if (Pending* p = find(real); p && !p->temp.empty()) {
        // Opened again through the folder, never through a link, and only
        // if the name still is the file the turn made.
        const int fd = ::openat(p->folder, p->name.c_str(),
                                O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0));
        if (fd < 0 && errno != ELOOP) cannotOpen(path, errno);
        if (fd < 0 || !sameFile(fd, p->lock)) {
            if (fd >= 0) ::close(fd);
            hiddenFileTaken(path, p->temp, "opened for writing");
        }
        std::FILE* f = append || ::ftruncate(fd, 0) == 0 ? ::fdopen(fd, append ? "ab" : "wb") : nullptr;
        if (!f) {
            const int error = errno;
            ::close(fd);
            cannotOpen(path, error);
        }
        return f;
    }
    const bool removing = find(real) != nullptr;  // removed earlier in the turn
    checkWritable(real, path);

    Pending pending;
    pending.path = real;
    struct stat st {};
    pending.existed = ::stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (pending.existed) {
        pending.mode = st.st_mode & 07777;
        pending.owner = st.st_uid;
        pending.group = st.st_gid;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        pending.mode = 0666 & ~mask;
    }
    const HiddenName hidden = hiddenName(real);
    Folder& folder = this->folder(hidden.folder, path);
    if (sweepable(folder.fd))
        for (const std::string& entry : folder.hidden)
            if (isHiddenOf(entry, hidden.prefix)) removeIfStale(folder.fd, entry);
    std::string name;
    HiddenSlot* slot = nullptr;
    int fd = -1;
    for (int tries = 0;; ++tries) {
        name = hidden.prefix + uniqueMarks();
        fd = ::openat(folder.fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST && tries < 100) continue;
        if (fd < 0) cannotOpen(path, errno);
        slot = publishHidden(folder.fd, name);
        if (lockHidden(fd, folder.fd, name)) break;
        letGo(slot);
        ::close(fd);
        if (tries == 100) cannotOpen(path, EAGAIN);
    }
    pending.temp = hidden.folder + name;
    pending.folder = folder.fd;
    pending.name = name;
    pending.slot = slot;
    // The lock lasts while any descriptor of the open file does: this one
    // keeps it from the close of the writer to the end of the turn.
    pending.lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    auto fail = [&](int error) {
        // drop() removes the file through a descriptor of it.
        if (pending.lock < 0) {
            pending.lock = fd;
        } else {
            ::close(fd);
        }
        pending.drop();
        cannotOpen(path, error);
    };
    if (pending.lock < 0) fail(errno);
    if (append && pending.existed && !removing && !copyInto(real, fd)) fail(errno);
    std::FILE* f = ::fdopen(fd, append ? "ab" : "wb");
    if (!f) fail(errno);
    if (Pending* p = find(real))
        *p = pending;
    else
        pending_.push_back(pending);
    return f;
}

void OutputTurn::remove(const std::string& path) {
    const std::string real = realPath(path);
    Pending* p = find(real);
    if (!p) {
        Pending gone;
        gone.path = real;
        pending_.push_back(gone);
        return;
    }
    p->drop();
}

void OutputTurn::commit() {
    if (abandoned_) {
        discard();
        return;
    }
    for (Pending& p : pending_) {
        if (p.temp.empty()) {
            std::error_code ignored;
            std::filesystem::remove(p.path, ignored);
            continue;
        }
        // Set on the file the turn wrote, whatever its name leads to now.
        ::fchmod(p.lock, static_cast<mode_t>(p.mode));
        // Only a privileged user can give the file its owner back; for any
        // other the file is the user's own already, so a refusal is no fault.
        if (p.existed) {
            [[maybe_unused]] const int owned =
                ::fchown(p.lock, static_cast<uid_t>(p.owner), static_cast<gid_t>(p.group));
        }
        // The rename moves whatever the name leads to: it must still be the
        // file written. (Someone who swaps it in the instant between could
        // as well rename a file over the user's: the folder lets them.)
        if (!namesFile(p.folder, p.name, p.lock)) {
            const std::string failed = p.path, hidden = p.temp;
            discard();
            hiddenFileTaken(failed, hidden, "replaced");
        }
        const std::size_t slash = p.path.rfind('/');
        const std::string target = slash == std::string::npos ? p.path : p.path.substr(slash + 1);
        if (::renameat(p.folder, p.name.c_str(), p.folder, target.c_str()) != 0) {
            const int error = errno;
            const std::string failed = p.path;
            discard();
            throw RunFailure(RunFailure::Kind::FileWrite,
                             "The file '" + failed + "' could not be replaced: " + std::strerror(error) + ".");
        }
        p.temp.clear();  // it is the file now
        p.drop();
    }
    pending_.clear();
}

void OutputTurn::discard() {
    for (Pending& p : pending_) p.drop();
    pending_.clear();
}

void OutputTurn::Pending::drop() {
    if (!temp.empty() && lock >= 0 && namesFile(folder, name, lock)) ::unlinkat(folder, name.c_str(), 0);
    letGo(slot);
    slot = nullptr;
    temp.clear();
    name.clear();
    if (lock >= 0) ::close(lock);
    lock = -1;
}

OutputTurn::Folder& OutputTurn::folder(const std::string& path, const std::string& shown) {
    auto [at, added] = folders_.try_emplace(path);
    Folder& folder = at->second;
    if (!added) return folder;
    folder.fd = ::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0) {
        const int error = errno;
        folders_.erase(at);
        cannotOpen(shown, error);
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
    return folder;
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
