#include "platform/isolation.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/automation_error.h"

namespace moltra::platform {

namespace {

bool isolationOn = true;

void writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void childMain(int fd, const std::function<std::string()>& work) {
    // The libraries' own complaints about a damaged file mean nothing to the
    // user; the outcome travels back through the pipe.
    int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        ::dup2(devNull, STDERR_FILENO);
        ::close(devNull);
    }
    std::string message;
    try {
        message = "O" + work();
    } catch (const std::exception& e) {
        message = std::string("E") + e.what();
    } catch (...) {
        message = "Eunknown failure";
    }
    writeAll(fd, message);
    ::close(fd);
    // No exit handlers, no destructors of the parent's objects: the child
    // only hands back its answer.
    ::_exit(0);
}

}  // namespace

bool setIsolation(bool on) {
    bool old = isolationOn;
    isolationOn = on;
    return old;
}

std::string runIsolated(const std::function<std::string()>& work, const std::string& what,
                        std::chrono::seconds limit) {
    if (!isolationOn) return work();

    int fds[2];
    if (::pipe(fds) != 0) throw AutomationError(what + ": no pipe: " + std::strerror(errno));
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw AutomationError(what + ": cannot start the reader: " + std::strerror(errno));
    }
    if (pid == 0) {
        ::close(fds[0]);
        childMain(fds[1], work);
    }
    ::close(fds[1]);

    std::string reply;
    bool timedOut = false;
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buf[65536];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) break;
        if (r == 0) continue;
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the child closed its end
        reply.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) throw AutomationError(what + ": reading took too long and was stopped");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty())
        throw AutomationError(what + ": the file broke the reader");
    if (reply[0] == 'E') throw AutomationError(reply.substr(1));
    return reply.substr(1);
}

void WireWriter::count(std::uint64_t n) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

void WireWriter::text(std::string_view s) {
    count(s.size());
    out_.append(s);
}

void WireWriter::texts(const std::vector<std::string>& list) {
    count(list.size());
    for (const auto& s : list) text(s);
}

std::uint64_t WireReader::count() {
    if (in_.size() < 8) throw AutomationError("a reader's answer is cut short");
    std::uint64_t n = 0;
    for (int i = 7; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(in_[static_cast<std::size_t>(i)]);
    in_.remove_prefix(8);
    return n;
}

std::string WireReader::text() {
    std::uint64_t n = count();
    if (n > in_.size()) throw AutomationError("a reader's answer is cut short");
    std::string s(in_.substr(0, static_cast<std::size_t>(n)));
    in_.remove_prefix(static_cast<std::size_t>(n));
    return s;
}

std::vector<std::string> WireReader::texts() {
    std::vector<std::string> list(static_cast<std::size_t>(count()));
    for (auto& s : list) s = text();
    return list;
}

}  // namespace moltra::platform
