#pragma once

#include "base/style/StyleColorSet.h"

#include <QString>

class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QSlider;
class QSplitter;
class QTableView;
class QWidget;
class TCollapsiblePanel;
struct TActiveStyle;
struct TPanelColors;

// Giving a control the colours of a colour set. Every routine can be called again with another
// set; the last call wins.

// A grid: background, header, lines, selection, cells. A grid without columns is left alone.
void ApplyGridColors(QTableView& grid, const TStyleColorSet& set, bool windowsStyle);
// The panel colours a set gives; `bordered` outside the system look.
TPanelColors PanelColorsOf(const TStyleColorSet& set, bool bordered);
void ApplyFlipPanelColors(TCollapsiblePanel& panel, const TStyleColorSet& set, bool bordered);
// A header panel: a frame whose title is its header.
void ApplyHeaderPanelColors(QWidget& panel, const TStyleColorSet& set);
void ApplyLinkLabelColors(QLabel& label, const TStyleColorSet& set);
void ApplyProgressBarColors(QProgressBar& bar, const TStyleColorSet& set);
void ApplyTrackBarColors(QSlider& slider, const TStyleColorSet& set);
void ApplySplitterColors(QSplitter& splitter, const TStyleColorSet& set);
// A strip of tool buttons drawn as the menu bar `look` is drawn (nullptr: as plain buttons again).
void ApplyMenuBarLook(QWidget& strip, QMenuBar* look);
// A push button's own colour scheme for the few styles that have one; otherwise the style
// draws it.
void ApplyButtonStyle(QPushButton& button, const QString& styleName);

// The shared part of every window's colours: its grids, link labels, progress bars, track bars
// and buttons take the active style. Windows call it from their own colour routine.
void ApplyStyleToWindow(QWidget& window, const TActiveStyle& style);
