/*
 * Relabels the buttons of a standard question box from the string table and reduces its modal
 * result to a bool.
 */
#include "gui/windows/QuestionBox.h"

#include "base/core/AppStrings.h"

#include <QAbstractButton>

TQuestionBox::TQuestionBox(const TAppStrings& strings, const QString& title, const QString& text,
                           bool yesByDefault, QWidget* parent)
    : QMessageBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent) {
    button(QMessageBox::Yes)->setText(strings.Main.Yes);
    button(QMessageBox::No)->setText(strings.Main.No);
    setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
}

bool TQuestionBox::ask() {
    // Anything but Yes counts as no, including Escape.
    return exec() == QMessageBox::Yes;
}
