#pragma once

#include <QtGlobal>

#include <algorithm>

// The end of the run of ordinary bytes (neither line feed nor carriage return) that starts at
// `p`, looking at no more than `room` bytes and never past `end`: what a line splitter can take
// into its line buffer at once.
inline const char* OrdinaryRunEnd(const char* p, const char* end, qsizetype room) {
    const char* const stop = p + std::min<qsizetype>(room, end - p);
    const char* q = p;
    while (q < stop && *q != '\n' && *q != '\r')
        ++q;
    return q;
}
