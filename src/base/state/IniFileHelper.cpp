/*
 * Copies the state of single controls to and from an INI store. The reads fetch the stored value
 * with the current state as fallback, check it where the control has a range, and hand it to the
 * state object; a value out of range is dropped, not clamped. Writes go to the store only; the
 * caller brings them to disk, as SaveSettingsToIni does with UpdateFile.
 */
#include "base/state/IniFileHelper.h"

#include "base/core/QepMemIniFile.h"
#include "base/state/SettingsState.h"

#include <cmath>

namespace {
QString sectionOf(TQepMemIniFile& ini, const QString& section) {
    return section.trimmed().isEmpty() ? ini.CurrentSection() : section;
}
} // namespace

void WriteComboBox(TQepMemIniFile& ini, const TSettingsState& state, const QString& name,
                   const QString& section) {
    ini.WriteInteger(sectionOf(ini, section), name, state.itemIndex(name));
}

bool ReadComboBox(TQepMemIniFile& ini, TSettingsState& state, const QString& name, const QString& section) {
    const int current = state.itemIndex(name);
    const int index = ini.ReadInteger(sectionOf(ini, section), name, current);
    // With nothing selected the current index is -1, so a missing key ends here as unchanged; with
    // an empty list each stored index is refused.
    if (index == current || index < 0 || index >= state.itemCount(name))
        return false;
    return state.setItemIndex(name, index);
}

void WriteCheckBox(TQepMemIniFile& ini, const TSettingsState& state, const QString& name,
                   const QString& section) {
    ini.WriteBool(sectionOf(ini, section), name, state.checked(name));
}

bool ReadCheckBox(TQepMemIniFile& ini, TSettingsState& state, const QString& name, const QString& section) {
    const bool current = state.checked(name);
    const bool value = ini.ReadBool(sectionOf(ini, section), name, current);
    // Set even when equal; the result comes from comparing with the state taken before this call.
    state.setChecked(name, value);
    return value != current;
}

void WriteSpinEdit(TQepMemIniFile& ini, const TSettingsState& state, const QString& name,
                   const QString& section) {
    ini.WriteInteger(sectionOf(ini, section), name, state.number(name));
}

bool ReadSpinEdit(TQepMemIniFile& ini, TSettingsState& state, const QString& name, const QString& section) {
    const int current = state.number(name);
    const int value = ini.ReadInteger(sectionOf(ini, section), name, current);
    if (value == current || value < state.minimum(name) || value > state.maximum(name))
        return false;
    state.setNumber(name, value);
    return true;
}

void WriteSpinEditFloat(TQepMemIniFile& ini, const TSettingsState& state, const QString& name,
                        const QString& section) {
    ini.WriteDotFloat(sectionOf(ini, section), name, state.fraction(name));
}

bool ReadSpinEditFloat(TQepMemIniFile& ini, TSettingsState& state, const QString& name,
                       const QString& section) {
    const double current = state.fraction(name);
    const double value = ini.ReadDotFloat(sectionOf(ini, section), name, current);
    // NaN compares false with everything, so it would slip through both range tests; isfinite has
    // to stop it.
    if (!std::isfinite(value) || value == current || value < state.minimum(name) ||
        value > state.maximum(name))
        return false;
    state.setFraction(name, value);
    return true;
}
