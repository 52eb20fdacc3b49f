/*
 * Keeps the active style as a dynamic property of the application object, so readers get the
 * system look until SetCurrentStyle has run, and setting a style without an application object has
 * no effect.
 */
#include "gui/style/StyleColors.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

constexpr const char* kProperty = "vidarroActiveStyle";

} // namespace

TActiveStyle CurrentStyle() {
    const QCoreApplication* app = QCoreApplication::instance();
    const QVariant v = app ? app->property(kProperty) : QVariant();
    if (v.canConvert<TActiveStyle>())
        return v.value<TActiveStyle>();
    // Built once, by the first call that finds no stored style; later calls return copies of it.
    static const TActiveStyle systemLook = [] {
        TActiveStyle style;
        style.Colors = TStyleColorTable().defaultSet();
        return style;
    }();
    return systemLook;
}

bool StylesStarted() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(kProperty).canConvert<TActiveStyle>();
}

QColor StyleColor(TStyleColor entry) {
    return CurrentStyle().Colors.color(entry);
}

void SetCurrentStyle(const TActiveStyle& style) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kProperty, QVariant::fromValue(style));
}
