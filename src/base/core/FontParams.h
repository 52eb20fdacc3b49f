#pragma once

#include <QString>
#include <QStringList>

// A font by family name and point size, chosen at start-up for the output memos and captions.
struct TFontParams {
    QString Name;
    int Size = 0;

    friend bool operator==(const TFontParams&, const TFontParams&) = default;
};

// Font of the output memos: "Fira Mono" 9 when installed, else "Consolas" 10, else "Courier
// New" 9, else `fallback` (the system's fixed-width font, when the caller knows it). `installed`
// holds the font families of this system as the font database lists them.
TFontParams ChooseMonospaceFont(const QStringList& installed,
                                const TFontParams& fallback = {QStringLiteral("Courier New"), 9});

// Font of emphasised captions: the first installed of "Segoe UI Semibold", "Open Sans Semibold",
// "Segoe UI", "Tahoma", else `fallback` (empty unless the caller passes the system's UI font).
QString ChooseSemiboldFont(const QStringList& installed, const QString& fallback = {});

// True when `family` is among `installed`, letter case ignored and a "[foundry]" suffix of the
// listed name skipped. Returns the installed spelling through *spelling.
bool IsFontInstalled(const QStringList& installed, const QString& family, QString* spelling = nullptr);
