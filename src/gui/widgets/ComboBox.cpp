/*
 * Delays the pop-up's share of a palette change: changeEvent() sets a flag, and showPopup()
 * replays one PaletteChange into QComboBox before opening. Several changes in between thus reach
 * the pop-up as one.
 */
#include "gui/widgets/ComboBox.h"

#include <QEvent>
#include <QLineEdit>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {}

void TComboBox::changeEvent(QEvent* event) {
    if (event->type() != QEvent::PaletteChange) {
        QComboBox::changeEvent(event);
        return;
    }
    FPopupPaletteStale = true;
    // What the combo box does for itself, without the pop-up.
    if (QLineEdit* edit = lineEdit())
        edit->setPalette(palette());
    // Skips QComboBox on purpose; calling its handler here would update the pop-up at once.
    QWidget::changeEvent(event);
}

void TComboBox::showPopup() {
    if (FPopupPaletteStale) {
        FPopupPaletteStale = false;
        QEvent change(QEvent::PaletteChange);
        QComboBox::changeEvent(&change);
    }
    QComboBox::showPopup();
}
