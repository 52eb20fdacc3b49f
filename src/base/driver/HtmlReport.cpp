/*
 * Builds a small HTML page about a converted video and writes it to disk. SaveHtmlReportFile gets
 * the page from HtmlReportLines, encodes it line by line and hands the whole to one atomic write.
 * Text that comes from file names, paths and codec names goes through EscapeHtml or
 * escapeAttribute before it is placed in the markup; sizes and bitrates are put in as formatted
 * text.
 */
#include "base/driver/HtmlReport.h"

#include "base/core/AtomicFile.h"
#include "base/core/Numbers.h"
#include "base/core/Version.h"

#include <QFileInfo>
#include <QUrl>

namespace {

QString grouped(qint64 value) {
    return GroupThousands(value);
}

// A value placed inside a double-quoted attribute must not be able to close it.
QString escapeAttribute(const QString& text) {
    // EscapeHtml must run first: it would turn the "&" of an already inserted "&quot;" into
    // "&amp;".
    QString out = EscapeHtml(text);
    out.replace(u'"', QLatin1StringView("&quot;"));
    return out;
}

} // namespace

QString EscapeHtml(const QString& text) {
    QString out = text;
    // The ampersand has to be replaced before the others. "a<b" becomes "a&lt;b"; in the reverse
    // order the new "&" would be escaped again, giving "a&amp;lt;b".
    out.replace(u'&', QLatin1StringView("&amp;"));
    out.replace(u'<', QLatin1StringView("&lt;"));
    out.replace(u'>', QLatin1StringView("&gt;"));
    return out;
}

QString HtmlReportHomePage() {
    return QStringLiteral("https://github.com/vidarro/vidarro");
}

QString HtmlReportPath(const QString& outputPath) {
    const QFileInfo fi(outputPath);
    const QString suffix = fi.suffix();
    // The extra 1 removes the dot: "/v/clip.mp4" has 11 characters and the suffix 3, so the first
    // 7, "/v/clip", are kept. Only the last suffix goes, so "a.tar.gz" gives "a.tar.html"; a path
    // without a suffix just gets ".html" appended.
    const QString base =
        suffix.isEmpty() ? outputPath : outputPath.left(outputPath.size() - suffix.size() - 1);
    return base + QStringLiteral(".html");
}

QStringList HtmlReportLines(const QString& outputPath, const THtmlReportValues& v) {
    const QString name = QFileInfo(outputPath).fileName();
    // The link needs an absolute path to form a file URL, and full encoding turns blanks and
    // non-ASCII characters into percent codes. The visible link text below is the path as it was
    // given.
    const QString href =
        QUrl::fromLocalFile(QFileInfo(outputPath).absoluteFilePath()).toString(QUrl::FullyEncoded);
    const QString width = QString::number(v.Width);
    const QString height = QString::number(v.Height);
    // The same four lines are used twice, as the working player and as sample code in the text
    // area. The source is the bare file name, so a browser looks for the video in the folder of
    // the report itself.
    const QStringList videoTag = {
        QStringLiteral("<video width=\"") + width + QStringLiteral("\" height=\"") + height +
            QStringLiteral("\" controls>"),
        QStringLiteral("  <source src=\"") + escapeAttribute(name) + QStringLiteral("\" type=\"video/mp4\">"),
        QStringLiteral("Your browser does not support the video tag."),
        QStringLiteral("</video>"),
    };

    QStringList l;
    l << QStringLiteral("<html>") << QString() << QStringLiteral("<head>")
      << QStringLiteral("<meta charset=\"UTF-8\">");
    l << QStringLiteral("<title>") + EscapeHtml(name) + QStringLiteral("</title>")
      << QStringLiteral("</head>") << QString();
    l << QStringLiteral("<body style=\"margin-left: 60px; margin-top: 20px;\">") << QString();
    l << QStringLiteral("<h1>") + EscapeHtml(name) + QStringLiteral("</h1>") << QString();
    l << QStringLiteral("<p>")
      << QStringLiteral("Location: <a href=\"") + escapeAttribute(href) + QStringLiteral("\">") +
             EscapeHtml(outputPath) + QStringLiteral("</a>")
      << QStringLiteral("</p>") << QString();
    l << QStringLiteral("<p>") << QStringLiteral("File size: ") + v.SizeText + QStringLiteral("<br>")
      << QStringLiteral("Duration: ") + v.DurationText + QStringLiteral("<br>")
      << QStringLiteral("Overall bitrate: ") + grouped(v.OverallBitrate) + QStringLiteral(" kbit/s")
      << QStringLiteral("</p>") << QString();
    l << QStringLiteral("<p>")
      << QStringLiteral("Video codec: ") + EscapeHtml(v.VideoCodec) + QStringLiteral("<br>");
    // A bitrate of 0 leaves the whole line out instead of showing "0 kbit/s"; the audio bitrate
    // further down follows the same rule. The overall bitrate has no such test and is always
    // shown.
    if (grouped(v.VideoBitrate) != QLatin1StringView("0"))
        l << QStringLiteral("Video bitrate: ") + grouped(v.VideoBitrate) + QStringLiteral(" kbit/s<br>");
    l << QStringLiteral("Resolution: ") + width + QStringLiteral(" x ") + height << QStringLiteral("</p>")
      << QString();
    l << QStringLiteral("<p>")
      << QStringLiteral("Audio codec: ") + EscapeHtml(v.AudioCodec) + QStringLiteral("<br>");
    if (grouped(v.AudioBitrate) != QLatin1StringView("0"))
        l << QStringLiteral("Audio bitrate: ") + grouped(v.AudioBitrate) + QStringLiteral(" kbit/s");
    l << QStringLiteral("</p>") << QString();
    l << videoTag << QString();
    l << QStringLiteral("<p>") << QStringLiteral("The HTML5 video tag code:") << QStringLiteral("</p>")
      << QString();
    l << QStringLiteral("<p>") << QStringLiteral("<textarea rows=\"6\" cols=\"80\">") << videoTag
      << QStringLiteral("</textarea>") << QStringLiteral("</p>") << QString();
    l << QStringLiteral("<p>")
      << QStringLiteral("<a href=\"") + HtmlReportHomePage() + QStringLiteral("\">") + appName() +
             QStringLiteral("</a>")
      << QStringLiteral("</p>") << QString();
    l << QStringLiteral("</body>") << QStringLiteral("</html>");
    return l;
}

TWriteResult SaveHtmlReportFile(const QString& outputPath, const THtmlReportValues& values,
                                const QString& reportPath) {
    // These three bytes are the UTF-8 byte order mark; they must come before the first line.
    QByteArray data("\xEF\xBB\xBF");
    for (const QString& line : HtmlReportLines(outputPath, values))
        data += line.toUtf8() + "\r\n";
    return WriteFileAtomically(reportPath.isEmpty() ? HtmlReportPath(outputPath) : reportPath, data,
                               LinkPolicy::Replace);
}
