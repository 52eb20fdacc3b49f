#pragma once

#include <cstdio>
#include <functional>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// Runs `check` where file permissions apply. Root ignores them, and tests often run as root
// (containers, CI), so then `check` runs in a child process switched to the "nobody" user;
// folders it must reach need to be world-searchable. Returns the value of `check` (0 ... 255),
// or -1 when the child could not be run.
inline int runUnprivileged(const std::function<int()>& check) {
    if (::geteuid() != 0)
        return check();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(255);
        ::_exit(check() & 0xff);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace TestSupport
