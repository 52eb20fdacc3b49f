#pragma once

#include <QtGlobal>

#include <ctime>

// The CPU time of the calling thread in microseconds: what a handler costs, whatever else the
// machine runs.
inline qint64 threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
