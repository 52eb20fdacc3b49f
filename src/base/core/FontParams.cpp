/*
 * Picks start-up fonts by walking a fixed preference list and asking IsFontInstalled about each
 * family. The first hit wins, and the caller's fallback is returned unchecked when none is
 * installed.
 */
#include "base/core/FontParams.h"

bool IsFontInstalled(const QStringList& installed, const QString& family, QString* spelling) {
    for (const QString& entry : installed) {
        QString name = entry;
        // Families available from several foundries are listed as "Family [Foundry]".
        const qsizetype bracket = name.indexOf(u" [");
        // "Fira Mono [abc]" is cut to "Fira Mono". A bracket at position 0 is left alone, since no
        // family name would remain.
        if (bracket > 0 && name.endsWith(u']')) {
            name.truncate(bracket);
        }
        name = name.trimmed();
        if (name.compare(family, Qt::CaseInsensitive) == 0) {
            if (spelling) {
                *spelling = name;
            }
            return true;
        }
    }
    return false;
}

TFontParams ChooseMonospaceFont(const QStringList& installed, const TFontParams& fallback) {
    const TFontParams candidates[] = {
        {QStringLiteral("Fira Mono"), 9},
        {QStringLiteral("Consolas"), 10},
        {QStringLiteral("Courier New"), 9},
    };
    for (const TFontParams& font : candidates) {
        if (IsFontInstalled(installed, font.Name)) {
            // The result carries the candidate's own spelling, which may differ in letter case
            // from the installed one.
            return font;
        }
    }
    return fallback;
}

QString ChooseSemiboldFont(const QStringList& installed, const QString& fallback) {
    const QString candidates[] = {
        QStringLiteral("Segoe UI Semibold"),
        QStringLiteral("Open Sans Semibold"),
        QStringLiteral("Segoe UI"),
        QStringLiteral("Tahoma"),
    };
    for (const QString& family : candidates) {
        if (IsFontInstalled(installed, family)) {
            return family;
        }
    }
    return fallback;
}
