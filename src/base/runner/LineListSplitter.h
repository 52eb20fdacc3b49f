#pragma once

#include <functional>

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// Turns a child's output bytes into entries of a line list: a line feed only marks that the
// next line is a new entry, a carriage return emits the line, a full line buffer emits it as a
// new entry and the rest of that cut line follows as a new entry too. A line emitted without
// the mark overwrites the last entry, so a progress line ended by a lone carriage return keeps
// one entry. Each emit costs the same whatever the size of the list.
//
// Console programs end lines with a carriage return and a line feed on Windows, but with a line
// feed alone elsewhere; with `loneLineFeedEnds` a line feed that does not follow a carriage
// return counts as both, so ordinary lines stay one entry each there too.
class TLineListSplitter {
public:
    static constexpr qsizetype ReadBufferSize = 10241;
    static constexpr qsizetype LineBufferSize = 10240;
#ifdef Q_OS_WIN
    static constexpr bool PlatformLoneLineFeedEnds = false;
#else
    static constexpr bool PlatformLoneLineFeedEnds = true;
#endif

    TLineListSplitter(QStringList& output, std::function<void()> onLine = {},
                      bool loneLineFeedEnds = PlatformLoneLineFeedEnds);

    void feed(QByteArrayView bytes);
    // The end of the run: emits what is left (possibly an empty line).
    void finish();

private:
    void emitLine();

    QStringList& FOutput;
    std::function<void()> FOnLine;
    QByteArray FLine;
    bool FNewLine = true;
    bool FLoneLineFeedEnds;
    bool FAfterCarriageReturn = false;
    // A full buffer was just emitted: a line end right there ends that line, not an empty one.
    bool FAfterCut = false;
};
