#include "media/VideoFileInfo.h"

void ClearVideoFileInfo(TVideoFileInfo& info) { info = TVideoFileInfo{}; }

void SetVideoFileInfoName(TVideoFileInfo& info, const QString& fileName) {
    info.FileName = fileName.left(MaxFileNameLength);
}
