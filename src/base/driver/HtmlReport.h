#pragma once

#include "base/core/WriteResult.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the report tells about a converted file, taken from the probe of the output.
struct THtmlReportValues {
    QString SizeText;     // e.g. "1.25 MB"
    QString DurationText; // e.g. "00:00:02.00"
    qint64 OverallBitrate = 0;
    QString VideoCodec;
    qint64 VideoBitrate = 0;
    int Width = 0;
    int Height = 0;
    QString AudioCodec;
    qint64 AudioBitrate = 0;
};

// "&" -> "&amp;", then "<" -> "&lt;", then ">" -> "&gt;".
QString EscapeHtml(const QString& text);

// The page linked at the end of every report.
QString HtmlReportHomePage();

// The report's lines for the given output file.
QStringList HtmlReportLines(const QString& outputPath, const THtmlReportValues& values);

// The report file name: the output path with the extension ".html".
QString HtmlReportPath(const QString& outputPath);

// Writes the report (UTF-8 with BOM, CR LF) to `reportPath`, by default HtmlReportPath of the
// output, replacing an older file whole; a symbolic link there is replaced, never written
// through.
TWriteResult SaveHtmlReportFile(const QString& outputPath, const THtmlReportValues& values,
                                const QString& reportPath = {});
