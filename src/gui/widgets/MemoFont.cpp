/*
 * Starts from the system's fixed font and replaces family or size when the name is non-empty or
 * the size positive.
 */
#include "gui/widgets/MemoFont.h"

#include "base/core/FontParams.h"

#include <QFontDatabase>

QFont MemoFont(const TFontParams& chosen) {
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!chosen.Name.isEmpty())
        mono.setFamily(chosen.Name);
    if (chosen.Size > 0)
        mono.setPointSize(chosen.Size);
    return mono;
}
