#include "base/driver/OutputCheck.h"

#include "base/driver/HtmlReport.h"

#include <QFile>
#include <QFileInfo>

namespace {

// What is wrong with the output; empty when nothing is.
QString findingOf(const TOutputProbe& found, const TOutputCheckJob& job) {
    if (!found.bReadable)
        return QStringLiteral("the output \"") + job.Output + QStringLiteral("\" cannot be read");
    if (job.ExpectedMs <= 0)
        return {};
    const qint64 missing = job.ExpectedMs - found.DurationMs;
    if (missing > 1000 && missing * 20 > job.ExpectedMs)
        return QStringLiteral("the output \"") + job.Output + QStringLiteral("\" lasts ") +
               QString::number(double(found.DurationMs) / 1000.0, 'f', 1) + QStringLiteral(" s instead of ") +
               QString::number(double(job.ExpectedMs) / 1000.0, 'f', 1) + QStringLiteral(" s");
    return {};
}

} // namespace

TOutputVerdict CheckFinishedOutput(const TOutputCheckJob& job, const TOutputProber& probe,
                                   const std::function<bool()>& cancelled) {
    TOutputVerdict verdict;
    // The report needs the values of the full probe; the check alone a quick look.
    TOutputProbe found = probe(job.Output, !job.ReportPath.isEmpty(), cancelled);
    verdict.Finding = findingOf(found, job);
    if (!verdict.Finding.isEmpty() && !found.bFull) {
        found = probe(job.Output, true, cancelled);
        verdict.Finding = findingOf(found, job);
    }
    if (cancelled && cancelled()) {
        verdict.bCancelled = true;
        verdict.Finding.clear();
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
