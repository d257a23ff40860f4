#pragma once
// Another user racing the program: a child process that gives up root
// (where the test runs as root) to act as nobody, as a user sharing a
// folder with the program's user would.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace moltra::test {

// The uid and gid of nobody, the other user.
inline constexpr uid_t kAnotherUser = 65534;

// Whether the child has ended, waiting for it or not; it stays to be reaped.
inline bool ended(pid_t child, bool wait) {
    siginfo_t info = {};
    return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT | (wait ? 0 : WNOHANG)) == 0 &&
           info.si_pid == child;
}

// Runs `race` in a child process as another user (nobody, where the test
// runs as root and `dropPrivileges` asks for it) while `work` runs here,
// once the child called the ready() it is given or ended. The child is
// stopped when `work` returns, or ends by itself. Returns the child's exit
// status (2 when it could not become nobody), -1 when it was stopped.
template <class Race, class Work>
int raceAnotherUser(bool dropPrivileges, Race race, Work work) {
    int ready[2];
    if (::pipe(ready) != 0) return -2;
    const pid_t racer = ::fork();
    if (racer < 0) return -2;
    if (racer == 0) {
        ::close(ready[0]);
        if (dropPrivileges && ::geteuid() == 0 &&
            (::setgid(kAnotherUser) != 0 || ::setuid(kAnotherUser) != 0))
            ::_exit(2);
        ::_exit(race([&] { [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1); }));
    }
    ::close(ready[1]);
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    work(racer);
    ::kill(racer, SIGKILL);
    int status = 0;
    ::waitpid(racer, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `act` once as another user, in a child; its exit status.
template <class Act>
int asAnotherUser(Act act) {
    return raceAnotherUser(true, [&](auto) { return act(); }, [](pid_t child) { ended(child, true); });
}

}  // namespace moltra::test
