#include "base/runner/LineListSplitter.h"

#include "base/runner/ByteRuns.h"

TLineListSplitter::TLineListSplitter(QStringList& output, std::function<void()> onLine, bool loneLineFeedEnds)
    : FOutput(output), FOnLine(std::move(onLine)), FLoneLineFeedEnds(loneLineFeedEnds) {
    FLine.reserve(LineBufferSize);
}

void TLineListSplitter::feed(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        // Take the run of ordinary bytes at once, up to what the line buffer still holds.
        const char* const q = OrdinaryRunEnd(p, end, LineBufferSize - FLine.size());
        if (q > p) {
            FLine.append(p, q - p);
            p = q;
            FAfterCarriageReturn = false;
            FAfterCut = false;
            if (FLine.size() == LineBufferSize) {
                FNewLine = true;
                emitLine();
                // The rest of a cut line is a new entry, not a replacement of the part just emitted.
                FNewLine = true;
                FAfterCut = true;
            }
            continue;
        }
        if (*p == '\n') {
            if (FLoneLineFeedEnds && !FAfterCarriageReturn && !FAfterCut)
                emitLine();
            FNewLine = true;
            FAfterCarriageReturn = false;
        } else {
            if (!FAfterCut)
                emitLine();
            FAfterCarriageReturn = true;
        }
        FAfterCut = false;
        ++p;
    }
}

void TLineListSplitter::finish() {
    emitLine();
}

void TLineListSplitter::emitLine() {
    QString text = QString::fromUtf8(FLine);
    if (FNewLine || FOutput.isEmpty())
        FOutput.append(std::move(text));
    else
        FOutput.last() = std::move(text);
    FNewLine = false;
    FLine.resize(0);
    if (FOnLine)
        FOnLine();
}
