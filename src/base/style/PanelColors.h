#pragma once

#include "base/style/StyleColorSet.h"

#include <QColor>
#include <QString>

// The line colours of the settings panels' multi-column lists under a style.
struct TColumnListLines {
    QColor Vertical;   // lines between the columns
    QColor Selected;   // the selected item's lines and border
    QColor Horizontal; // lines between the items: the system look only (invalid otherwise)

    bool operator==(const TColumnListLines&) const = default;
};

// `set` is the style's colour set, `highlight` the system highlight colour.
TColumnListLines ColumnListLines(const TStyleColorSet& set, const QString& styleName,
                                 const QColor& highlight);

// The colours of the audio encoder header panels (MP3 encoder, AAC encoder, and the panel shown
// for encoders without options of their own) and of the AAC encoder's inner panel.
struct TAudioPanelColors {
    QColor Background; // background and header of the three header panels
    QColor Border;     // their borders, and the inner AAC panel's
    QColor NoneText;   // text of the panel for encoders without options
    QColor AacEncoderBackground;

    bool operator==(const TAudioPanelColors&) const = default;
};

// `buttonFace` and `buttonShadow` are the system colours of those roles under the style.
TAudioPanelColors AudioPanelColors(const QString& styleName, const QColor& buttonFace,
                                   const QColor& buttonShadow);
