/*
 * Ties each widget to the control of TSettingsState that has the same name as the widget's
 * objectName. bind records the widget and routes its change signal to widgetChanged, which writes
 * the value into the state; the state's signals lead back to push, which sets the widget. Two
 * members break the loop: FPushing silences widgetChanged while a widget is being set, and
 * FWriting names the control whose widget is the source, so that its echo is dropped.
 */
#include "gui/binding/SettingsBinder.h"

#include "base/state/SettingsState.h"
#include "gui/widgets/ColumnComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <utility>

TSettingsBinder::TSettingsBinder(TSettingsState& state, QObject* parent) : QObject(parent), FState(state) {
    connect(&FState, &TSettingsState::controlChanged, this, &TSettingsBinder::stateControlChanged);
    connect(&FState, &TSettingsState::bulkChanged, this, &TSettingsBinder::pushAll);
}

void TSettingsBinder::stateControlChanged(const QString& name) {
    // The widget that made this change already shows it.
    if (name != FWriting)
        push(name);
}

void TSettingsBinder::bindAll(QWidget* root) {
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (!child->objectName().isEmpty() && FState.has(child->objectName()))
            bind(child);
}

// A widget already on record is skipped, since a second round of connects would report each change
// twice. The QPointer of a destroyed widget reads as null, so a replacement of the same name can
// be bound.
void TSettingsBinder::bind(QWidget* widget) {
    const QString name = widget->objectName();
    if (!FState.has(name) || FWidgets.value(name) == widget)
        return;
    FWidgets.insert(name, widget);
    auto changed = [this, widget] { widgetChanged(widget); };
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // Typed text need not match an item, so an editable box reports its text;
        // currentIndexChanged would miss such typing.
        if (box->isEditable())
            connect(box, &QComboBox::editTextChanged, this, changed);
        else
            connect(box, &QComboBox::currentIndexChanged, this, changed);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        connect(check, &QCheckBox::toggled, this, changed);
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        connect(spin, &QSpinBox::valueChanged, this, changed);
    } else if (auto* fraction = qobject_cast<QDoubleSpinBox*>(widget)) {
        connect(fraction, &QDoubleSpinBox::valueChanged, this, changed);
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        connect(slider, &QSlider::valueChanged, this, changed);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(memo, &QPlainTextEdit::textChanged, this, changed);
    }
    push(name);
}

void TSettingsBinder::widgetChanged(QWidget* widget) {
    // push blocks the signals of the one widget it sets; the flag also covers another bound widget
    // that changes as a consequence.
    if (FPushing)
        return;
    const QString name = widget->objectName();
    // The old name is kept: if the state's signal makes another widget change inside this call,
    // the inner call puts the outer name back.
    const QString previous = std::exchange(FWriting, name);
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        if (box->isEditable())
            FState.setText(name, box->currentText());
        else if (box->currentIndex() >= 0)
            FState.setItemIndex(name, box->currentIndex());
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        FState.setChecked(name, check->isChecked());
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        FState.setNumber(name, spin->value());
    } else if (auto* fraction = qobject_cast<QDoubleSpinBox*>(widget)) {
        FState.setFraction(name, fraction->value());
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        FState.setNumber(name, slider->value());
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        const QString text = memo->toPlainText();
        // Splitting an empty string gives one empty line, so an empty memo is stored as an empty
        // list instead.
        FState.setLines(name, text.isEmpty() ? QStringList() : text.split(u'\n'));
    }
    // Restored before the signal, so a listener that sets this same control in the state gets the
    // new value pushed to the widget.
    FWriting = previous;
    emit controlChanged(name);
}

void TSettingsBinder::push(const QString& name) {
    QWidget* widget = FWidgets.value(name);
    if (!widget)
        return;
    const bool wasPushing = FPushing;
    FPushing = true;
    const QSignalBlocker blocker(widget);
    if (auto* columns = qobject_cast<TColumnComboBox*>(widget)) {
        columns->setCurrentIndex(FState.itemIndex(name));
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        const QStringList items = FState.items(name);
        bool same = box->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i)
            same = box->itemText(i) == items.at(i);
        if (!same) {
            box->clear();
            box->addItems(items);
        }
        box->setCurrentIndex(FState.itemIndex(name));
        // Set last, because setCurrentIndex replaces the edit text with the item's text.
        if (box->isEditable())
            box->setEditText(FState.text(name));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setChecked(FState.checked(name));
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        spin->setValue(FState.number(name));
    } else if (auto* fraction = qobject_cast<QDoubleSpinBox*>(widget)) {
        fraction->setValue(FState.fraction(name));
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        slider->setValue(FState.number(name));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        const QString text = FState.lines(name).join(u'\n');
        // setPlainText would reset the cursor and the undo history even for the same text.
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    }
    FPushing = wasPushing;
}

// Goes in hash order, which is arbitrary, so no push may rely on another having run first, nor add
// to FWidgets during the loop.
void TSettingsBinder::pushAll() {
    for (auto it = FWidgets.cbegin(); it != FWidgets.cend(); ++it)
        push(it.key());
}
