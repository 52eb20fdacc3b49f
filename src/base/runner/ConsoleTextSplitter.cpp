#include "base/runner/ConsoleTextSplitter.h"

#include <algorithm>

TConsoleTextSplitter::TConsoleTextSplitter(QString& text, std::function<void(const QString&)> onPiece)
    : FText(text), FOnPiece(std::move(onPiece)) {
    FLine.reserve(LineLimit);
}

void TConsoleTextSplitter::feed(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* const stop = p + std::min<qsizetype>(LineLimit - FLine.size(), end - p);
        const char* q = p;
        while (q < stop && *q != '\n' && *q != '\r')
            ++q;
        if (q > p) {
            FLine.append(p, q - p);
            p = q;
            if (FLine.size() == LineLimit)
                emitPiece();
            continue;
        }
        if (*p == '\n')
            FNewLine = true;
        emitPiece();
        ++p;
    }
}

void TConsoleTextSplitter::finish() {
    emitPiece();
}

void TConsoleTextSplitter::emitPiece() {
    QString piece = QString::fromUtf8(FLine);
    if (FNewLine) {
        piece += QLatin1String("\r\n");
        FNewLine = false;
    }
    FLine.resize(0);
    if (FOnPiece)
        FOnPiece(piece);
    FText += piece;
}
