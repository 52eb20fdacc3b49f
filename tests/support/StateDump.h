#pragma once

// The settings state written out as text, so tests compare and print control values alike.

#include "base/state/ControlSchema.h"
#include "base/state/SettingsState.h"

#include <QString>

namespace TestSupport {

// How an editable list shows: its text alone (what a profile keeps), or also the index of the
// selected item ("#2:text"; the text alone when no item is selected).
enum class EditableListForm { Text, IndexAndText };

// The value of one control: the item index of a list, "1"/"0" for a check, the number or
// fraction, the lines of a memo joined by "|".
inline QString stateValue(const TSettingsState& state, const QString& name,
                          EditableListForm form = EditableListForm::IndexAndText) {
    const TControlDef* d = state.def(name);
    switch (d->kind) {
    case TControlKind::ckList:
    case TControlKind::ckColumnList:
        return QString::number(state.itemIndex(name));
    case TControlKind::ckEditableList:
        return form == EditableListForm::IndexAndText && state.itemIndex(name) >= 0
                   ? u'#' + QString::number(state.itemIndex(name)) + u':' + state.text(name)
                   : state.text(name);
    case TControlKind::ckCheck:
        return state.checked(name) ? QStringLiteral("1") : QStringLiteral("0");
    case TControlKind::ckFraction:
        return QString::number(state.fraction(name));
    case TControlKind::ckMemo:
        return state.lines(name).join(u'|');
    default:
        return QString::number(state.number(name));
    }
}

} // namespace TestSupport
