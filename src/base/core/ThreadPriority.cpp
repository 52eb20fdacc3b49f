/*
 * Raises the calling thread's nice value on Linux and does nothing on other platforms.
 */
#include "base/core/ThreadPriority.h"

#include <QtGlobal>

#include <cerrno>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

void LowerCurrentThreadPriority(int steps) {
#ifdef Q_OS_LINUX
    const auto self = static_cast<id_t>(syscall(SYS_gettid));
    // getpriority can validly return -1, so only errno, cleared beforehand, tells a failure.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, self);
    if (errno != 0)
        return;
    static_cast<void>(setpriority(PRIO_PROCESS, self, qMin(19, now + steps)));
#else
    Q_UNUSED(steps);
#endif
}
