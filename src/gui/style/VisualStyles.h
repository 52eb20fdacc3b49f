#pragma once

#include <QList>
#include <QString>

class QWidget;
class TStyleEngine;

struct TVisualStyle {
    QString Name;
    QString FileName; // the list leaves it empty
    int Index = 0;
};

// The styles the user can choose: the system look first, then every valid "*.qss" file directly
// in the styles folder, loaded in name order. Activating a style keeps the main window where it
// stands.
class TVisualStyles {
public:
    TVisualStyles(TStyleEngine& engine, const QString& directory, QWidget* mainWindow = nullptr);

    void GetStyles();
    void ClearAll();
    // Activates the style of that name (without regard to case); an unknown name changes nothing.
    void SetStyle(const QString& name);
    void SetNextStyle();
    void SetWindowsStyle();
    int GetStyleIndex(const QString& name) const;
    QString AsText() const;

    bool WindowsStyleFirst() const { return FWindowsStyleFirst; }
    QString Directory() const { return FDirectory; }
    void setDirectory(const QString& directory) { FDirectory = directory; }
    int Count() const { return int(FVSList.size()); }
    const TVisualStyle& ActiveStyle() const { return FActiveStyle; }
    const QList<TVisualStyle>& styles() const { return FVSList; }

private:
    void StyleChanged();
    void activate(int index);

    TStyleEngine& FEngine;
    QWidget* FMainWindow;
    QList<TVisualStyle> FVSList;
    int FActiveStyleIndex = 0;
    bool FWindowsStyleFirst = true;
    QString FDirectory;
    TVisualStyle FActiveStyle;
    bool FChangingStyle = false;
};
