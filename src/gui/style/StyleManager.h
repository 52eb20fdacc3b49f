#pragma once

#include "base/style/StyleColorSet.h"
#include "gui/style/StyleColors.h"
#include "gui/style/StyleEngine.h"

#include <QObject>

#include <memory>

class QWidget;
class TVisualStyles;
struct TAppParams;

// The program's visual style: the style list over the styles folder, the colour table and the
// active style. Changing the style updates TAppParams, switches every window's standard
// controls at once and tells the windows to set their own colours (styleChanged).
class TStyleManager : public QObject {
    Q_OBJECT
public:
    TStyleManager(TAppParams& ap, QWidget* mainWindow, QObject* parent = nullptr);
    ~TStyleManager() override;

    TStyleEngine& engine() { return FEngine; }
    TVisualStyles& visualStyles() { return *FStyles; }
    TStyleColorTable& colorTable() { return FTable; }
    // The styles folder exists (the options window offers the list only then).
    bool stylesDirExists() const;

    // The style named by TAppParams.StyleName, at start-up; a name that matches no style leaves
    // the system look while the colours still follow the name.
    void ApplyStartupStyle();
    // A first start on a dark desktop: the stored name becomes a dark style, when one exists.
    bool ChooseDarkStyleForFirstStart(bool desktopPrefersDark);
    // TAppParams.StyleName := name, DarkStyle by its family, the style switched, then styleChanged.
    void ChangeStyle(const QString& name);
    TActiveStyle activeStyle() const { return CurrentStyle(); }

signals:
    void styleChanged(const QString& name);

protected:
    // Menus, toolbars and pop-ups made after a switch take the skin before they first show.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void publish();

    TAppParams& FAp;
    TStyleEngine FEngine;
    TStyleColorTable FTable;
    std::unique_ptr<TVisualStyles> FStyles;
};
