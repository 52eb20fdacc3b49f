/*
 * Compares the trimmed text with three fixed names, ignoring letter case; anything else, empty
 * text included, gives false.
 */
#include "base/media/ScanType.h"

bool IsInterlacedScanType(const QString& scanType) {
    const QString scan = scanType.trimmed();
    return scan.compare(QLatin1StringView("interlaced"), Qt::CaseInsensitive) == 0 ||
           scan.compare(QLatin1StringView("mbaff"), Qt::CaseInsensitive) == 0 ||
           scan.compare(QLatin1StringView("paff"), Qt::CaseInsensitive) == 0;
}
