#pragma once

#include <QtGlobal>

// The time range of a chapter row of the file list, in milliseconds from the start of the file.
struct TChapterRange {
    qint32 StartMs = 0;
    qint32 EndMs = 0;
};
