#pragma once

#include <QList>
#include <QString>

// One entry of an editable value list (output directories and the like). Declared with the
// application parameters because they own the output directory list for the whole run.
struct TListFileRec {
    bool Active = true; // the entry appears in the drop-down list
    QString ItemValue;  // the entry's text; for directory lists a path without trailing separator

    friend bool operator==(const TListFileRec&, const TListFileRec&) = default;
};

using TListFileRecArray = QList<TListFileRec>;
