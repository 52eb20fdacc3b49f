#pragma once

#include <functional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Turns a child's output bytes into text pieces for TConsoleAppRunner: a line feed marks a line
// break and emits, a carriage return emits, a buffer of 20479 bytes emits. A piece emitted after
// a line feed mark gets a carriage return and line feed appended. Every piece goes to the
// handler and is appended to the collected text.
class TConsoleTextSplitter {
public:
    static constexpr qsizetype ReadBufferSize = 20480;
    static constexpr qsizetype LineLimit = 20479;

    TConsoleTextSplitter(QString& text, std::function<void(const QString&)> onPiece = {});

    void feed(QByteArrayView bytes);
    void finish();

private:
    void emitPiece();

    QString& FText;
    std::function<void(const QString&)> FOnPiece;
    QByteArray FLine;
    bool FNewLine = true;
};
