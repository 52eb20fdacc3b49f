#include "gui/style/StyleManager.h"

#include "base/core/AppParams.h"
#include "base/style/DarkMode.h"
#include "base/style/StyleNames.h"
#include "gui/style/VisualStyles.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>

TStyleManager::TStyleManager(TAppParams& ap, QWidget* mainWindow, QObject* parent)
    : QObject(parent), FAp(ap), FTable(QApplication::palette().color(QPalette::Button)),
      FStyles(std::make_unique<TVisualStyles>(FEngine, ap.StylesDir, mainWindow)) {}

TStyleManager::~TStyleManager() = default;

bool TStyleManager::stylesDirExists() const {
    return QFileInfo(FAp.StylesDir).isDir();
}

void TStyleManager::ApplyStartupStyle() {
    if (!FAp.StyleName.isEmpty())
        FStyles->SetStyle(FAp.StyleName);
    publish();
}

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
    FAp.StyleName = name;
    FStyles->SetStyle(name);
    publish();
}

void TStyleManager::publish() {
    TActiveStyle style;
    style.Name = FAp.StyleName;
    style.Dark = IsDarkStyle(FAp.StyleName);
    style.Windows = IsWindowsStyle(FAp.StyleName);
    style.Colors = FTable.PickStyleColorSet(FAp.StyleName);
    FAp.DarkStyle = style.Dark;
    SetCurrentStyle(style);
    emit styleChanged(FAp.StyleName);
}
