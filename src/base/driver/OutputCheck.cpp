#include "base/driver/OutputCheck.h"

#include "base/driver/HtmlReport.h"

#include <QFile>
#include <QFileInfo>

TOutputVerdict CheckFinishedOutput(const TOutputCheckJob& job, const TOutputProber& probe,
                                   const std::function<bool()>& cancelled) {
    TOutputVerdict verdict;
    const TOutputProbe found = probe(job.Output, cancelled);
    if (cancelled && cancelled()) {
        verdict.bCancelled = true;
    } else if (!found.bReadable) {
        verdict.Finding = QStringLiteral("the output \"") + job.Output + QStringLiteral("\" cannot be read");
    } else if (job.ExpectedMs > 0) {
        const qint64 missing = job.ExpectedMs - found.DurationMs;
        if (missing > 1000 && missing * 20 > job.ExpectedMs)
            verdict.Finding = QStringLiteral("the output \"") + job.Output + QStringLiteral("\" lasts ") +
                              QString::number(double(found.DurationMs) / 1000.0, 'f', 1) +
                              QStringLiteral(" s instead of ") +
                              QString::number(double(job.ExpectedMs) / 1000.0, 'f', 1) + QStringLiteral(" s");
    }
    verdict.bBad = !verdict.Finding.isEmpty();
    if (!verdict.bCancelled && !verdict.bBad && !job.ReportPath.isEmpty())
        verdict.Report = SaveHtmlReportFile(job.Output, found.Values, job.ReportPath);

    const QFileInfo out(job.Output);
    // An empty file is never left behind; a bad one only when it was there before this row.
    if (out.exists() && out.isFile() && out.size() == 0)
        QFile::remove(job.Output);
    else if (verdict.bBad && job.bCreatedOutput)
        QFile::remove(job.Output);
    if (job.Dates.bValid && QFileInfo::exists(job.Output))
        job.Dates.applyTo(job.Output);
    return verdict;
}
