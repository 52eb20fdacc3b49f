/*
 * Turns a control definition into a ready widget: the kind picks the class, and the definition
 * supplies range, step and start value. Plain lists take their items from the settings state,
 * column lists from the definition itself. The two list kinds with longer setup have helpers, the
 * rest is built inside the switch, and all of them leave through the same lines that set the
 * object name.
 */
#include "gui/widgets/ControlFactory.h"

#include "base/state/ControlNames.h"
#include "base/state/SettingsState.h"
#include "gui/widgets/ColumnComboBox.h"
#include "gui/widgets/ComboBox.h"
#include "gui/widgets/ResolutionListDelegate.h"
#include "gui/widgets/WrapCheckBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListView>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

QWidget* makeList(const TControlDef& def, const TSettingsState& state, QWidget* parent) {
    auto* box = new TComboBox(parent);
    box->setEditable(def.kind == TControlKind::ckEditableList);
    // Text typed into an editable list stays in the edit field and is not added to the items.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(24);
    // Long items must not widen the column beyond its 382 pixels.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this size policy the width hint follows the 6 characters set here, not the longest
    // item.
    box->setMinimumContentsLength(6);
    box->addItems(state.items(def.name));
    if (def.name == ControlNames::cbResolution) {
        auto* view = new QListView(box);
        // The view has to be set before the delegate: QComboBox hands a delegate to its current
        // view, so one set earlier would be lost with the replaced view.
        box->setView(view);
        box->setItemDelegate(new TResolutionListDelegate(box));
    }
    return box;
}

QWidget* makeColumnList(const TControlDef& def, QWidget* parent) {
    // For these two lists the flag turns on the hue shift for category 2 and also the taller rows
    // of 20 pixels.
    const bool gpu = def.name == ControlNames::cbVideoEncoder || def.name == ControlNames::cbVideoDecoder;
    auto* box = new TColumnComboBox(gpu, parent);
    box->setMaxVisibleItems(24);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
    QList<QStringList> columns = def.columns;
    // A definition without columns falls back to its plain items, one cell per row: items A and B
    // become the rows {A} and {B}. Categories are matched by row number, and a missing one counts
    // as 0.
    if (columns.isEmpty())
        for (const QString& item : def.items)
            columns << QStringList{item};
    box->setColumnItems(columns, def.categories);
    return box;
}

} // namespace

QWidget* CreateSettingsControl(const TControlDef& def, const TSettingsState& state, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (def.kind) {
    case TControlKind::ckList:
    case TControlKind::ckEditableList:
        widget = makeList(def, state, parent);
        break;
    case TControlKind::ckColumnList:
        widget = makeColumnList(def, parent);
        break;
    case TControlKind::ckCheck:
        widget = new TWrapCheckBox(def.caption, parent);
        break;
    case TControlKind::ckNumber:
    case TControlKind::ckUpDown: {
        auto* spin = new QSpinBox(parent);
        // The range precedes the value because setValue() clamps to the range in force: with a
        // spin box's default of 0 to 99, a start value of 500 would end up as 99.
        spin->setRange(int(def.minimum), int(def.maximum));
        // A fractional step such as 0.5 truncates to 0, which would leave the arrows without
        // effect, so 1 is the least.
        spin->setSingleStep(std::max(1, int(def.step)));
        spin->setValue(int(def.defaultValue));
        spin->setAccelerated(true);
        widget = spin;
        break;
    }
    case TControlKind::ckFraction: {
        auto* spin = new QDoubleSpinBox(parent);
        // Set first, since range and value are rounded to the number of decimals in force.
        spin->setDecimals(1);
        spin->setRange(def.minimum, def.maximum);
        // A step of zero or less means 0.1, the smallest change one decimal can show.
        spin->setSingleStep(def.step > 0 ? def.step : 0.1);
        spin->setValue(def.defaultValue);
        widget = spin;
        break;
    }
    case TControlKind::ckTrackBar: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setRange(int(def.minimum), int(def.maximum));
        slider->setValue(int(def.defaultValue));
        widget = slider;
        break;
    }
    case TControlKind::ckMemo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab moves on to the next control instead of typing a tab into the text.
        memo->setTabChangesFocus(true);
        memo->setMinimumHeight(60);
        memo->setMaximumHeight(110);
        widget = memo;
        break;
    }
    }
    // Needs a widget from the switch, so a new control kind must get a case of its own there.
    widget->setObjectName(def.name);
    return widget;
}
