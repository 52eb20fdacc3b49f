/*
 * Carries one style name through the program: it is kept in TAppParams, TVisualStyles switches the
 * standard controls to it, and publish() then derives the flags and colours from the stored name
 * and announces them. In between, an application-wide event filter dresses new menus and bars as
 * they are polished.
 */
#include "gui/style/StyleManager.h"

#include "base/core/AppParams.h"
#include "base/style/DarkMode.h"
#include "base/style/StyleNames.h"
#include "gui/style/VisualStyles.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPalette>
#include <QWidget>

// Members are built in declaration order, so FEngine has recorded the platform's style and palette
// before TVisualStyles loads the folder through it.
TStyleManager::TStyleManager(TAppParams& ap, QWidget* mainWindow, QObject* parent)
    : QObject(parent), FAp(ap), FTable(QApplication::palette().color(QPalette::Button)),
      FStyles(std::make_unique<TVisualStyles>(FEngine, ap.StylesDir, mainWindow)) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TStyleManager::~TStyleManager() = default;

bool TStyleManager::stylesDirExists() const {
    return QFileInfo(FAp.StylesDir).isDir();
}

void TStyleManager::ApplyStartupStyle() {
    if (!FAp.StyleName.isEmpty())
        FStyles->SetStyle(FAp.StyleName);
    publish();
}

// Only the stored name changes here; nothing is switched until ApplyStartupStyle reads it.
bool TStyleManager::ChooseDarkStyleForFirstStart(bool desktopPrefersDark) {
    if (!desktopPrefersDark)
        return false;
    const QString dark = DarkStartStyle(FEngine.StyleNames());
    if (dark.isEmpty())
        return false;
    FAp.StyleName = dark;
    return true;
}

void TStyleManager::ChangeStyle(const QString& name) {
    // Stored first, because publish() takes the name from here and not from the engine.
    FAp.StyleName = name;
    FStyles->SetStyle(name);
    publish();
    // The layouts the new sizes ask for settle now: a window repainted before they did would be
    // drawn again once its parts moved.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool TStyleManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (TStyleEngine::isSkinTarget(widget))
            FEngine.dress(*widget, FEngine.activeSheet());
    }
    return QObject::eventFilter(watched, event);
}

void TStyleManager::publish() {
    TActiveStyle style;
    style.Name = FAp.StyleName;
    style.Dark = IsDarkStyle(FAp.StyleName);
    style.Windows = IsWindowsStyle(FAp.StyleName);
    style.Colors = FTable.PickStyleColorSet(FAp.StyleName);
    // Set before the signal, as is the current style, so a slot reading either sees the new one.
    FAp.DarkStyle = style.Dark;
    SetCurrentStyle(style);
    emit styleChanged(FAp.StyleName);
}
