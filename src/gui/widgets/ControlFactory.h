#pragma once

#include "base/state/ControlSchema.h"

class QWidget;
class TSettingsState;

// Builds the input widget of one settings control from its definition: the widget class by the
// control's kind, objectName = the control name, its items (the state's current ones for lists
// filled at run time), range, step and default. Values are put in by TSettingsBinder.
//   list                 QComboBox            editable list   editable QComboBox
//   column list          TColumnComboBox      check           QCheckBox with the caption
//   number, up-down      QSpinBox             fraction        QDoubleSpinBox, one decimal
//   track bar            horizontal QSlider   memo            QPlainTextEdit
// The resolution list gets TResolutionListDelegate.
QWidget* CreateSettingsControl(const TControlDef& def, const TSettingsState& state, QWidget* parent);
