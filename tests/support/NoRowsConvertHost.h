#pragma once

#include "base/driver/ConvertHost.h"

// A conversion host with an empty list: enough to drive the line handler on its own.
class TNoRowsConvertHost : public TConvertHost {
public:
    int RowCount() const override { return 0; }
    bool IsRowChecked(int) const override { return false; }
    QString RowInputPath(int) const override { return {}; }
    bool IsChapterRow(int) const override { return false; }
    bool PrepareRun() override { return false; }
    void ProbeInput(const QString&) override {}
    qint64 ProbedSeconds() const override { return 0; }
    quint64 ProbedFrameCount() const override { return 0; }
    TRowNaming NameOutput(int, bool, const QString&) override { return {}; }
    TRowJob BuildJob(int, const QString&, const QString&) override { return {}; }
    bool ReportValues(const QString&, THtmlReportValues&) override { return false; }
};
