/*
 * Gathers output bytes in one reused buffer, which feed() may leave partly filled for the next
 * call, so finish() has to follow the last feed() to hand over the rest.
 */
#include "base/runner/ConsoleTextSplitter.h"

#include "base/runner/ByteRuns.h"

TConsoleTextSplitter::TConsoleTextSplitter(QString& text, std::function<void(const QString&)> onPiece)
    : FText(text), FOnPiece(std::move(onPiece)) {
    FLine.reserve(LineLimit);
}

void TConsoleTextSplitter::feed(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* const q = OrdinaryRunEnd(p, end, LineLimit - FLine.size());
        if (q > p) {
            FLine.append(p, q - p);
            p = q;
            // A full buffer goes out at once, so the room passed above stays over zero and q equal
            // to p means a line end.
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
