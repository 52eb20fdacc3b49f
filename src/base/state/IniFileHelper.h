#pragma once

#include <QString>

class TQepMemIniFile;
class TSettingsState;

// Control-bound INI operations: each moves the state of one settings control under a key equal
// to the control's name. section: the INI section, or empty for the store's CurrentSection.
// Every read takes the control's current state as its default, so a missing key leaves it as
// it is; a read returns true when it changed the control.

// Lists and column lists: the item index as an integer. Read: applied only when within
// 0 … item count − 1 and different from the current index.
void WriteComboBox(TQepMemIniFile& ini, const TSettingsState& state, const QString& name,
                   const QString& section = {});
bool ReadComboBox(TQepMemIniFile& ini, TSettingsState& state, const QString& name,
                  const QString& section = {});

// Check boxes: the checked state as a Boolean.
void WriteCheckBox(TQepMemIniFile& ini, const TSettingsState& state, const QString& name,
                   const QString& section = {});
bool ReadCheckBox(TQepMemIniFile& ini, TSettingsState& state, const QString& name,
                  const QString& section = {});

// Integer spin edits (also up-downs and track bars): the value as an integer. Read: applied
// only when within the control's minimum … maximum.
void WriteSpinEdit(TQepMemIniFile& ini, const TSettingsState& state, const QString& name,
                   const QString& section = {});
bool ReadSpinEdit(TQepMemIniFile& ini, TSettingsState& state, const QString& name,
                  const QString& section = {});

// Fractional spin edits: the value as a dot float. Read: applied only within the range.
void WriteSpinEditFloat(TQepMemIniFile& ini, const TSettingsState& state, const QString& name,
                        const QString& section = {});
bool ReadSpinEditFloat(TQepMemIniFile& ini, TSettingsState& state, const QString& name,
                       const QString& section = {});
