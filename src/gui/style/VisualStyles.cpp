/*
 * Keeps the numbered list of selectable styles and turns a name or a step through the list into a
 * switch of the engine. GetStyles fills engine and list together, so an index means the same style
 * in both until the next reload. SetStyle, SetNextStyle and SetWindowsStyle all end in activate,
 * which does the switch and records the result.
 */
#include "gui/style/VisualStyles.h"

#include "gui/style/StyleEngine.h"

#include <QDir>
#include <QWidget>

using namespace Qt::StringLiterals;

TVisualStyles::TVisualStyles(TStyleEngine& engine, const QString& directory, QWidget* mainWindow)
    : FEngine(engine), FMainWindow(mainWindow), FDirectory(directory) {
    GetStyles();
}

void TVisualStyles::ClearAll() {
    FVSList.clear();
    FActiveStyleIndex = 0;
}

void TVisualStyles::GetStyles() {
    ClearAll();
    // The engine refuses names it already knows, so without this a reload would skip the files
    // loaded before.
    FEngine.ClearStyles();
    if (!FDirectory.isEmpty()) {
        const QDir dir(FDirectory);
        // Name order, so the list does not depend on the file system.
        const QStringList files = dir.entryList({u"*.qss"_s}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& f : files)
            FEngine.LoadFromFile(dir.filePath(f)); // a file that is no style is skipped
    }
    const QStringList names = FEngine.StyleNames();
    for (int i = 0; i < names.size(); ++i)
        FVSList << TVisualStyle{names[i], QString(), i};
    FActiveStyle = FVSList.value(0);
}

// The index also leads back to the exact spelling: "carbon" finds the entry "Carbon", and activate
// passes that on, since the engine's TrySetStyle compares case-sensitively.
int TVisualStyles::GetStyleIndex(const QString& name) const {
    const QStringList names = FEngine.StyleNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TVisualStyles::activate(int index) {
    const QString name = FEngine.StyleNames().value(index);
    FEngine.TrySetStyle(name); // a failed switch still names the requested style
    FActiveStyle.Name = name;
    FActiveStyle.Index = index;
    FActiveStyle.FileName.clear();
    if (!FChangingStyle)
        StyleChanged();
}

void TVisualStyles::SetStyle(const QString& name) {
    const int index = GetStyleIndex(name);
    if (index < 0)
        return;
    // Taken before the switch, so a window that the new style shifts can be put back.
    const QPoint pos = FMainWindow ? FMainWindow->pos() : QPoint();
    activate(index);
    if (FMainWindow && FMainWindow->pos() != pos)
        FMainWindow->move(pos);
}

void TVisualStyles::SetNextStyle() {
    if (FVSList.isEmpty() || FActiveStyleIndex > Count() - 1)
        return;
    ++FActiveStyleIndex;
    // Wraps round: with three styles, index 2 steps to 3 and so returns to 0.
    if (FActiveStyleIndex >= Count())
        FActiveStyleIndex = 0;
    activate(FActiveStyleIndex);
}

void TVisualStyles::SetWindowsStyle() {
    // One before the start, so the step in SetNextStyle lands on 0, the system look.
    FActiveStyleIndex = -1;
    SetNextStyle();
}

void TVisualStyles::StyleChanged() {
    FChangingStyle = true;
    FChangingStyle = false;
}

QString TVisualStyles::AsText() const {
    QString text;
    for (const TVisualStyle& s : FVSList)
        text += u"Index: "_s + QString::number(s.Index) + u" / Name: "_s + s.Name + u'\n';
    text += u"Active style index: "_s + QString::number(FActiveStyleIndex);
    return text;
}
