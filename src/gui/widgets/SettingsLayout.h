#pragma once

#include <QString>

// Where the settings controls go in their panels: the layout hints that sit beside the control
// schema. A control without a hint gets a row of its own without a label. Labels come from the
// string table: the control's own text "Main.<control name>" where the table has one, else the
// hint's key.
struct TControlLayoutHint {
    const char* control;  // control name, or "<kind prefix>*<rest>" for every encoder
                          // ("cb*Preset" matches cbH264_x264_Preset, cbH265_Nvidia_Preset ...)
    const char* labelKey; // string table key of the label ("" for none)
    bool sameRow;         // placed in the row of the previous control
    const char* unit;     // text after the control: a string key "Main.<unit>" when the table
                          // has it ("lblTimeH"), else the text itself ("kbit/s")
    const char* page;     // audio page the row belongs to: "MP3", "AAC", "LIBFDK", "FFMPEG"
};

// The hint of a control, nullptr when it has none.
const TControlLayoutHint* FindControlLayoutHint(const QString& controlName);

// The panels of the settings column in their order.
struct TPanelLayout {
    const char* name;     // "fpOutput" ...
    const char* titleKey; // string table key of the title
    bool expanded;        // initially expanded
};

// The eleven panels, in order.
const TPanelLayout* SettingsPanelLayouts(int& count);
