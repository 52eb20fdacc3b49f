#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TAppStrings;

// Kind of an input control of the settings panels.
enum class TControlKind {
    ckList,         // drop-down list; value = item index
    ckEditableList, // drop-down list that also accepts typed text; value = text
    ckColumnList,   // list whose items have two or more columns; value = item index
    ckCheck,        // check box
    ckNumber,       // integer spin edit
    ckFraction,     // spin edit with one decimal
    ckUpDown,       // integer up-down bound to an edit field
    ckTrackBar,     // integer slider
    ckMemo,         // multi-line text
};

// One input control: everything the defaults, the enabling rules, the profile reader and the
// windows need to know about it. The control's value itself lives in TSettingsState.
struct TControlDef {
    QString name;  // control name, also the key in settings files ("cbVideoEncoder")
    QString panel; // collapsible panel holding it ("fpVideo", "fpVideo_H264_x264", ...)
    QString group; // defaults group: "Output", "Video", "H264_x264", "H265_x265",
                   // "H264_Nvidia", "H265_Nvidia", "Xvid", "VideoFilters", "Audio", "AAC",
                   // "MP3", "Additional"
    TControlKind kind = TControlKind::ckList;
    QString caption; // check boxes: their text

    QStringList items;          // list items; for column lists the first column
    QList<QStringList> columns; // column lists: all columns of every item
    QList<int> categories;      // per item colour category (encoder and decoder lists), else empty
    bool dynamicItems = false;  // items are filled at run time (streams, resolutions, directories...)
    int fixedItems = 0;         // dynamic lists: leading items that are not filled at run time

    double minimum = 0; // numbers, fractions, up-downs, track bars
    double maximum = 0;
    double step = 1;

    int defaultIndex = 0; // lists: default item (-1 = none selected, the text counts)
    QString defaultText;  // editable lists: default text (the default item's text if empty
                          // and defaultIndex >= 0)
    bool defaultChecked = false;
    double defaultValue = 0; // numbers, fractions, up-downs, track bars

    bool isList() const {
        return kind == TControlKind::ckList || kind == TControlKind::ckEditableList ||
               kind == TControlKind::ckColumnList;
    }
    bool isNumeric() const {
        return kind == TControlKind::ckNumber || kind == TControlKind::ckFraction ||
               kind == TControlKind::ckUpDown || kind == TControlKind::ckTrackBar;
    }
};

// The schema with the English texts (built once).
const QList<TControlDef>& ControlSchema();

// The schema with the texts of the given string table (item texts that have a language key).
QList<TControlDef> MakeControlSchema(const TAppStrings& strings);

// The English definition of a control, nullptr for an unknown name.
const TControlDef* FindControlDef(const QString& name);

// "Auto" of the string table: item 0 of many lists; builders compare typed text with it
// without regard to case.
QString AutoText(const TAppStrings& strings);

// The shared value lists of the encoder panels, without the leading "Auto".
QStringList VideoBitrateItems();
