/*
 * Holds the current value of each settings control, keyed by name, beside a schema that gives its
 * kind, range, items and default. Setters look up both, reject or adjust the input, then hand the
 * old value to notify(), which stays silent if nothing changed. Outside a bulk change it emits
 * controlChanged at once; inside one it only marks the state dirty, and bulkChanged follows when
 * the outermost TBulkChange ends. Resets and language switches run on the same mechanism, so
 * listeners see them as one change.
 */
#include "base/state/SettingsState.h"

#include "base/core/AppStrings.h"
#include "base/core/Numbers.h"

#include <QtGlobal>
#include <cmath>

TSettingsState::TSettingsState() : TSettingsState(TAppStrings::english()) {}

// English is recognised by the address of the shared object, not by its texts, so another
// TAppStrings with equal texts still gets its own schema.
TSettingsState::TSettingsState(const TAppStrings& strings)
    // The English schema is built once and shared; a language gets its own copy.
    : FSchema(&strings == &TAppStrings::english() ? ControlSchema() : MakeControlSchema(strings)) {
    // Entries and their items must exist before resetAll(), because the setters it calls look
    // controls up by name and pick list defaults out of the items.
    for (int i = 0; i < FSchema.size(); ++i) {
        FIndexByName.insert(FSchema.at(i).name, i);
        TValue v;
        v.items = FSchema.at(i).items;
        FValues.insert(FSchema.at(i).name, v);
    }
    resetAll();
}

// A QObject cannot be copied, so the base starts fresh: signal connections, bulk depth and the
// dirty flag are not taken from other.
TSettingsState::TSettingsState(const TSettingsState& other)
    : QObject(), FSchema(other.FSchema), FIndexByName(other.FIndexByName), FValues(other.FValues) {}

TSettingsState& TSettingsState::operator=(const TSettingsState& other) {
    if (this == &other)
        return *this;
    const TBulkChange bulk(*this);
    // Compared before the members are overwritten; the signal itself waits until bulk is
    // destroyed, when all three members are already replaced.
    if (FValues != other.FValues)
        FBulkDirty = true;
    FSchema = other.FSchema;
    FIndexByName = other.FIndexByName;
    FValues = other.FValues;
    return *this;
}

TSettingsState::~TSettingsState() = default;

TSettingsState::TBulkChange::TBulkChange(TSettingsState& state) : FState(state) {
    ++FState.FBulkDepth;
}

TSettingsState::TBulkChange::~TBulkChange() {
    FState.endBulk();
}

// With two nested bulk changes the inner end lowers the depth from 2 to 1 and returns; the outer
// one reaches 0 and emits if dirty. The flag is cleared first, so a slot that starts its own bulk
// change begins clean.
void TSettingsState::endBulk() {
    if (--FBulkDepth > 0 || !FBulkDirty)
        return;
    FBulkDirty = false;
    emit bulkChanged();
}

void TSettingsState::notify(const QString& name, const TValue& before) {
    const TValue* now = value(name);
    if (!now || *now == before)
        return;
    // The name is not recorded here, so a receiver of bulkChanged has to re-read whatever it
    // shows.
    if (FBulkDepth > 0)
        FBulkDirty = true;
    else
        emit controlChanged(name);
}

// The pointer leads into FSchema and must not be kept across an assignment or applyStrings(),
// which replace that list.
const TControlDef* TSettingsState::def(const QString& name) const {
    const int i = FIndexByName.value(name, -1);
    return i < 0 ? nullptr : &FSchema.at(i);
}

QStringList TSettingsState::names() const {
    QStringList list;
    list.reserve(FSchema.size());
    for (const TControlDef& d : FSchema)
        list << d.name;
    return list;
}

TSettingsState::TValue* TSettingsState::value(const QString& name) {
    auto it = FValues.find(name);
    if (it == FValues.end()) {
        qWarning("Unknown settings control %s", qPrintable(name));
        return nullptr;
    }
    return &it.value();
}

const TSettingsState::TValue* TSettingsState::value(const QString& name) const {
    auto it = FValues.constFind(name);
    if (it == FValues.constEnd()) {
        qWarning("Unknown settings control %s", qPrintable(name));
        return nullptr;
    }
    return &it.value();
}

int TSettingsState::itemIndex(const QString& name) const {
    const TValue* v = value(name);
    return v ? v->index : -1;
}

QString TSettingsState::text(const QString& name) const {
    const TValue* v = value(name);
    return v ? v->text : QString();
}

bool TSettingsState::checked(const QString& name) const {
    const TValue* v = value(name);
    return v && v->checked;
}

int TSettingsState::number(const QString& name) const {
    const TValue* v = value(name);
    // Rounds ties to the even neighbour: a stored 2.5 reads as 2, and 3.5 as 4. fraction() returns
    // the stored value unrounded.
    return v ? int(RoundHalfEven(v->number)) : 0;
}

double TSettingsState::fraction(const QString& name) const {
    const TValue* v = value(name);
    return v ? v->number : 0.0;
}

QStringList TSettingsState::lines(const QString& name) const {
    const TValue* v = value(name);
    return v ? v->lines : QStringList();
}

QStringList TSettingsState::items(const QString& name) const {
    const TValue* v = value(name);
    return v ? v->items : QStringList();
}

QStringList TSettingsState::itemColumns(const QString& name, int index) const {
    const TControlDef* d = def(name);
    // Columns come from the schema, so items added at run time do not shift them, and an index
    // past the schema's rows yields an empty list.
    if (!d || index < 0 || index >= d->columns.size())
        return {};
    return d->columns.at(index);
}

bool TSettingsState::setItemIndex(const QString& name, int index) {
    TValue* v = value(name);
    const TControlDef* d = def(name);
    if (!v || !d->isList())
        return false;
    const TValue before = *v;
    // Only an editable list may have no selection; its text stays as it was.
    if (index == -1 && d->kind == TControlKind::ckEditableList) {
        v->index = -1;
        notify(name, before);
        return true;
    }
    if (index < 0 || index >= v->items.size())
        return false;
    v->index = index;
    v->text = v->items.at(index);
    notify(name, before);
    return true;
}

bool TSettingsState::setText(const QString& name, const QString& text) {
    TValue* v = value(name);
    const TControlDef* d = def(name);
    if (!v || !d->isList())
        return false;
    const TValue before = *v;
    if (d->kind == TControlKind::ckEditableList) {
        // Like the box itself, an item whose text is exactly the typed text counts as selected.
        v->text = text;
        v->index = int(v->items.indexOf(text));
        notify(name, before);
        return true;
    }
    // A fixed list accepts only text it contains. Letter case is ignored and the item's own
    // spelling is stored; without a match the selection stays and false is returned.
    for (int i = 0; i < v->items.size(); ++i) {
        if (v->items.at(i).compare(text, Qt::CaseInsensitive) == 0) {
            v->index = i;
            v->text = v->items.at(i);
            notify(name, before);
            return true;
        }
    }
    return false;
}

void TSettingsState::setChecked(const QString& name, bool checked) {
    if (TValue* v = value(name)) {
        const TValue before = *v;
        v->checked = checked;
        notify(name, before);
    }
}

void TSettingsState::setNumber(const QString& name, int number) {
    setFraction(name, number);
}

void TSettingsState::setFraction(const QString& name, double number) {
    TValue* v = value(name);
    const TControlDef* d = def(name);
    // NaN has no order, so it could not be clamped and is dropped before qBound.
    if (!v || !d->isNumeric() || std::isnan(number))
        return;
    const TValue before = *v;
    // Clamping precedes rounding: with bounds 0 to 51, 60 becomes 51. For a fractional control,
    // 2.25 is then stored as 2.2.
    number = qBound(d->minimum, number, d->maximum);
    // Integer controls hold whole numbers; the fractional spin edit keeps one decimal.
    if (d->kind == TControlKind::ckFraction)
        v->number = RoundHalfEvenTo(number, 1);
    else
        v->number = double(RoundHalfEven(number));
    notify(name, before);
}

void TSettingsState::setLines(const QString& name, const QStringList& lines) {
    if (TValue* v = value(name)) {
        const TValue before = *v;
        v->lines = lines;
        notify(name, before);
    }
}

// An editable list keeps its text and looks for it among the new items. Other lists keep their
// position and take over the text found there; if index 5 meets three items, the first is
// selected, and an empty list gives -1 with empty text.
void TSettingsState::setItems(const QString& name, const QStringList& items) {
    TValue* v = value(name);
    const TControlDef* d = def(name);
    if (!v || !d->isList())
        return;
    const TValue before = *v;
    v->items = items;
    if (d->kind == TControlKind::ckEditableList) {
        v->index = int(items.indexOf(v->text));
    } else if (v->index >= 0 && v->index < items.size()) {
        v->text = items.at(v->index);
    } else {
        v->index = items.isEmpty() ? -1 : 0;
        v->text = items.value(0);
    }
    notify(name, before);
}

void TSettingsState::insertItem(const QString& name, int index, const QString& text) {
    TValue* v = value(name);
    const TControlDef* d = def(name);
    if (!v || !d->isList())
        return;
    const TValue before = *v;
    index = qBound(0, index, int(v->items.size()));
    v->items.insert(index, text);
    // Keeps the same item selected: inserting at 0 moves selection 2 to 3, while inserting at 3
    // leaves it at 2.
    if (v->index >= index)
        ++v->index;
    notify(name, before);
}

void TSettingsState::applyStrings(const TAppStrings& strings) {
    const TBulkChange bulk(*this);
    QList<TControlDef> schema = MakeControlSchema(strings);
    for (const TControlDef& d : std::as_const(schema)) {
        if (!d.isList())
            continue;
        TValue& v = FValues[d.name];
        const TValue before = v;
        // Must be determined while the old items are still in place; afterwards a selected item's
        // old-language text could not be told from text the user typed.
        const bool showsItem = v.index >= 0 && v.index < v.items.size() && v.text == v.items.at(v.index);
        if (d.dynamicItems) {
            // Only the leading fixed entries are translated; those after them were supplied at run
            // time and stay.
            for (int i = 0; i < d.fixedItems && i < v.items.size() && i < d.items.size(); ++i)
                v.items[i] = d.items.at(i);
        } else {
            v.items = d.items;
        }
        if (v.index >= v.items.size())
            v.index = d.kind == TControlKind::ckEditableList ? -1 : 0;
        // Typed text in an editable list survives the language switch, whereas text that showed an
        // item follows its translation.
        if (v.index >= 0 && (d.kind != TControlKind::ckEditableList || showsItem))
            v.text = v.items.at(v.index);
        if (v != before)
            FBulkDirty = true;
    }
    // FIndexByName is not rebuilt, so MakeControlSchema must return the same controls in the same
    // order for every language.
    FSchema = std::move(schema);
}

void TSettingsState::resetToDefault(const QString& name) {
    TValue* v = value(name);
    const TControlDef* d = def(name);
    if (!v)
        return;
    // The list setters announce their own change.
    switch (d->kind) {
    case TControlKind::ckList:
    // A default index outside the current items falls back to the first item; if the list is
    // empty, both calls fail and the value stays.
    case TControlKind::ckColumnList:
        if (!setItemIndex(name, d->defaultIndex))
            setItemIndex(name, 0);
        return;
    case TControlKind::ckEditableList:
        // A non-empty default text wins over the default index, and setText() then finds the
        // matching item by itself.
        if (d->defaultText.isEmpty() && d->defaultIndex >= 0 && d->defaultIndex < v->items.size())
            setItemIndex(name, d->defaultIndex);
        else
            setText(name, d->defaultText);
        return;
    default:
        break;
    }
    const TValue before = *v;
    switch (d->kind) {
    case TControlKind::ckCheck:
        v->checked = d->defaultChecked;
        break;
    case TControlKind::ckNumber:
    case TControlKind::ckFraction:
    case TControlKind::ckUpDown:
    case TControlKind::ckTrackBar:
        // Stored without the clamping and rounding of setFraction(), so the schema's default must
        // already fit the control.
        v->number = d->defaultValue;
        break;
    case TControlKind::ckMemo:
        v->lines.clear();
        break;
    default:
        break;
    }
    notify(name, before);
}

void TSettingsState::resetGroup(const QString& group) {
    // Holding signals back until the loop ends also keeps a slot from replacing FSchema while it
    // is being walked.
    const TBulkChange bulk(*this);
    for (const TControlDef& d : FSchema)
        if (d.group == group)
            resetToDefault(d.name);
}

void TSettingsState::resetAll() {
    const TBulkChange bulk(*this);
    for (const TControlDef& d : FSchema)
        resetToDefault(d.name);
}

double TSettingsState::minimum(const QString& name) const {
    const TControlDef* d = def(name);
    return d ? d->minimum : 0;
}

double TSettingsState::maximum(const QString& name) const {
    const TControlDef* d = def(name);
    return d ? d->maximum : 0;
}

bool TSettingsState::operator==(const TSettingsState& other) const {
    // The schema takes no part in the comparison, nor does a pending bulk change.
    return FValues == other.FValues;
}
