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
class TLineListSplitter {
public:
    static constexpr qsizetype ReadBufferSize = 10241;
    static constexpr qsizetype LineBufferSize = 10240;

    TLineListSplitter(QStringList& output, std::function<void()> onLine = {});

    void feed(QByteArrayView bytes);
    // The end of the run: emits what is left (possibly an empty line).
    void finish();

private:
    void emitLine();

    QStringList& FOutput;
    std::function<void()> FOnLine;
    QByteArray FLine;
    bool FNewLine = true;
};
