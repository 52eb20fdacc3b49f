#include "base/media/VideoFileInfo.h"

void ClearVideoFileInfo(TVideoFileInfo& info) {
    info = TVideoFileInfo{};
}

void SetVideoFileInfoName(TVideoFileInfo& info, const QString& fileName) {
    qsizetype length = qMin(fileName.size(), qsizetype(MaxFileNameLength));
    // Never keep half of a character that needs two UTF-16 units.
    if (length < fileName.size() && length > 0 && fileName.at(length - 1).isHighSurrogate())
        --length;
    info.FileName = fileName.left(length);
}
