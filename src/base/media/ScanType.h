#pragma once

#include <QString>

// True for the scan types of interlaced video as MediaInfo names them: "Interlaced", and the
// two H.264 field codings "MBAFF" (camcorders, broadcast) and "PAFF" (letter case and blanks
// at either end do not matter).
bool IsInterlacedScanType(const QString& scanType);
