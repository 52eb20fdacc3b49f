#pragma once

#include <QList>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// One style file: a Qt style sheet whose first line is a comment naming the style, and whose
// "palette" comment block gives the colours of the standard controls:
//   /* Carbon */
//   /* palette
//      Window: #353535
//      Disabled.WindowText: #7a7a7a
//   */
struct TStyleFile {
    QString Name;
    QString FileName;
    QString Sheet;
    QPalette Palette;
};

// Draws the standard controls: the system look "Windows" (the platform's own Qt style with the
// desktop's palette, always first) or a loaded style file over the Fusion style. Switching sets
// the application's palette, which repaints every window at once, and puts the style's sheet on
// the window chrome (menus, toolbars, status bars): the toolbar and menu skin.
class TStyleEngine {
public:
    static inline const QString SystemStyleName = QStringLiteral("Windows");

    // Remembers the platform's style and the desktop's palette as they are now.
    TStyleEngine();

    // Reads a style file; false (and `out` untouched) when it names no style or cannot be read.
    static bool ReadStyleFile(const QString& fileName, TStyleFile& out);
    static bool IsValidStyle(const QString& fileName);
    // Adds a style file; a file that is not valid, or whose name is already known (without
    // regard to case), is not added.
    bool LoadFromFile(const QString& fileName);
    // Forgets every loaded style (the system look stays).
    void ClearStyles();

    // "Windows" first, then the loaded styles in loading order.
    QStringList StyleNames() const;
    // Switches the application to the style of that name (exact name as StyleNames gives it).
    bool TrySetStyle(const QString& name);
    QString ActiveStyle() const { return FActive; }
    const QPalette& desktopPalette() const { return FDesktopPalette; }
    // The sheet of a loaded style; empty for the system look or an unknown name.
    QString styleSheetOf(const QString& name) const;

    // The skin: the active style's sheet on the menu bars, menus, toolbars and status bars.
    QString activeSheet() const { return styleSheetOf(FActive); }
    void applySkin(const QString& sheet);
    // A widget the skin dresses: a menu bar, menu, toolbar or status bar.
    static bool isSkinTarget(const QWidget* widget);
    // Gives one such widget the sheet; a closed menu gets it when it next opens. The widget is
    // remembered, so later switches dress it without searching every widget again.
    void dress(QWidget& widget, const QString& sheet);

private:
    QString FNativeStyle;
    QPalette FDesktopPalette;
    QList<TStyleFile> FStyles;
    QString FActive;
    QList<QPointer<QWidget>> FDressed;
    bool FSearched = false;
};
