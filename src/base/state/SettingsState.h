#pragma once

#include "base/state/ControlSchema.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class TAppStrings;

// The settings state: the current value of every input control of the settings panels, keyed
// by control name. This is the only place the values live; the windows show it, profiles and
// the main settings file store it, the argument builders read it.
//
// A new state holds every default of the schema. Values by kind:
//   lists / column lists   itemIndex() (0 = first item), text() = the selected item's text
//                           (for column lists the first column)
//   editable lists         text() = the typed or selected text; itemIndex() = the item whose
//                           text is exactly that text, -1 when there is none
//   checks                 checked()
//   numbers, up-downs, track bars   number()
//   fractions              fraction() (number() gives it rounded)
//   memos                  lines()
// Asking for an unknown name gives an empty value (index -1, "", false, 0); setting one does
// nothing. Setters keep values inside the control's limits like the control itself would:
// list indexes outside the items are refused (returning false), numbers are clamped.
//
// Changes are announced: controlChanged for one control whose value or items really changed,
// bulkChanged once for a change of many (the defaults, a profile, the main settings file, the
// command line, a language switch, an assignment), during which no controlChanged is sent.
// Copies carry the values only, never the connections.
class TSettingsState : public QObject {
    Q_OBJECT
public:
    TSettingsState();                                    // English items, all defaults
    explicit TSettingsState(const TAppStrings& strings); // items in the language of strings
    TSettingsState(const TSettingsState& other);
    TSettingsState& operator=(const TSettingsState& other); // announced as one bulk change
    ~TSettingsState() override;

    // Groups every change made while it lives into one bulkChanged (sent when the outermost
    // group ends, and only if something changed). Groups nest.
    class TBulkChange {
    public:
        explicit TBulkChange(TSettingsState& state);
        ~TBulkChange();
        TBulkChange(const TBulkChange&) = delete;
        TBulkChange& operator=(const TBulkChange&) = delete;

    private:
        TSettingsState& FState;
    };
    bool inBulkChange() const { return FBulkDepth > 0; }

    bool has(const QString& name) const { return FValues.contains(name); }
    // The definition of a control (with the texts this state was made with), nullptr if unknown.
    const TControlDef* def(const QString& name) const;
    // Every control name, in schema order.
    QStringList names() const;

    int itemIndex(const QString& name) const;
    QString text(const QString& name) const;
    bool checked(const QString& name) const;
    int number(const QString& name) const;
    double fraction(const QString& name) const;
    QStringList lines(const QString& name) const;

    // Current items of a list (the schema's, or those set with setItems for dynamic lists).
    QStringList items(const QString& name) const;
    int itemCount(const QString& name) const { return items(name).size(); }
    // All columns of item index of a column list (empty when out of range or no columns).
    QStringList itemColumns(const QString& name, int index) const;

    // Selects item index (-1 allowed for editable lists: keeps the text, selects nothing).
    // The text becomes the item's text. False, and no change, when index is outside the items.
    bool setItemIndex(const QString& name, int index);
    // Editable lists: types text into the box; the item with exactly that text (if any) becomes
    // the selected one. Plain lists: selects the first item whose text equals text (ignoring
    // case); false when there is none.
    bool setText(const QString& name, const QString& text);
    void setChecked(const QString& name, bool checked);
    void setNumber(const QString& name, int value);      // clamped to the range
    void setFraction(const QString& name, double value); // clamped to the range
    void setLines(const QString& name, const QStringList& lines);

    // Replaces the items of a list. Plain lists keep the selected index when still valid, else
    // select item 0; editable lists keep their text.
    void setItems(const QString& name, const QStringList& items);
    // Inserts one item at index (clamped to 0 … count); the selection follows its item.
    void insertItem(const QString& name, int index, const QString& text);

    // Puts the texts of another language into the lists (a language switch): fixed items and
    // the leading fixed items of run-time lists take the new texts; every selection stays, and
    // an editable list showing one of its items shows that item's new text.
    void applyStrings(const TAppStrings& strings);

    // Restores the schema default of one control, of a defaults group, or of everything.
    void resetToDefault(const QString& name);
    void resetGroup(const QString& group);
    void resetAll();

    // Range of a numeric control.
    double minimum(const QString& name) const;
    double maximum(const QString& name) const;

    bool operator==(const TSettingsState& other) const;
    bool operator!=(const TSettingsState& other) const { return !(*this == other); }

signals:
    // One control's value, text, selection or items changed.
    void controlChanged(const QString& name);
    // Many controls may have changed at once; follow the whole state.
    void bulkChanged();

private:
    struct TValue {
        int index = -1;
        QString text;
        bool checked = false;
        double number = 0;
        QStringList lines;
        QStringList items;
        bool operator==(const TValue& o) const = default;
    };

    TValue* value(const QString& name);
    const TValue* value(const QString& name) const;
    // Announces name if its value differs from before (or records it inside a bulk change).
    void notify(const QString& name, const TValue& before);
    void endBulk();

    QList<TControlDef> FSchema;
    QHash<QString, int> FIndexByName;
    QHash<QString, TValue> FValues;
    int FBulkDepth = 0;
    bool FBulkDirty = false;
};
