#pragma once

#include "base/driver/ConvertHost.h"

// A conversion host with an empty list: enough to drive the line handler on its own.
class TNoRowsConvertHost : public TConvertHost {
public:
    int RowCount() const override { return 0; }
    bool isRowChecked(int) const override { return false; }
    QString rowInputPath(int) const override { return {}; }
    bool IsChapterRow(int) const override { return false; }
    bool prepareRun() override { return false; }
    void probeInput(const QString&) override {}
    qint64 probedSeconds() const override { return 0; }
    quint64 probedFrameCount() const override { return 0; }
    TRowNaming nameOutput(int, bool, const QString&) override { return {}; }
    TRowJob buildJob(int, const QString&, const QString&) override { return {}; }
    TOutputProbe probeOutput(const QString&, bool, const std::function<bool()>&) override { return {}; }
};
