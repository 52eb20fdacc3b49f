#include "gui/windows/FormAbout.h"

#include "base/core/AppStrings.h"
#include "base/core/Version.h"
#include "gui/windows/AppLinks.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QTextBrowser>
#include <QVBoxLayout>

TFormAbout::TFormAbout(const TAppStrings& strings, const QString& ffmpegVersion,
                       const QString& mediaInfoVersion, QWidget* parent)
    : QDialog(parent), FStrings(strings), FFFmpegVersion(ffmpegVersion), FMediaInfoVersion(mediaInfoVersion),
      FTemplate(Template()), FHtt(new QTextBrowser(this)), FClose(new QAction(this)) {
    setObjectName(QStringLiteral("FormAbout"));
    FHtt->setObjectName(QStringLiteral("htt"));
    FHtt->setOpenExternalLinks(true);
    FHtt->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FHtt);
    FClose->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    FClose->setShortcutContext(Qt::WindowShortcut);
    connect(FClose, &QAction::triggered, this, &QDialog::close);
    addAction(FClose);
    SetLang();
    resize(460, 560);
    setFixedSize(size());
}

void TFormAbout::setCloseShortcut(const QKeySequence& keys) {
    FClose->setShortcut(keys);
}

QString TFormAbout::html() const {
    return FHtt->toHtml();
}

QString TFormAbout::Template() {
    QString text = QStringLiteral(
        "<div style=\"background-color:#FFFBE0; padding:8px;\" align=\"center\">"
        "<p style=\"font-size:20pt; font-weight:bold;\">%APP_NAME%</p>"
        "<p>Version <span style=\"white-space:pre\">%APP_VERSION%</span></p><p>%APP_DATE%</p>"
        "<p>Free software under the GNU General Public License, version 3</p>"
        "<p>%APP_AUTHOR%</p>"
        "<p><a href=\"%APP_URL%\">%APP_URL%</a></p>"
        "<p><b><a href=\"{donation}\">%DONATION%</a></b></p></div>"
        "<div style=\"background-color:#E3F1FB; padding:8px;\">"
        "<p><b>FFmpeg</b></p><p style=\"font-family:monospace;\">%FFMPEG_VERSION%</p>"
        "<p><a href=\"{ffmpeg}\">{ffmpeg}</a></p></div>"
        "<div style=\"background-color:#F1E6F7; padding:8px;\">"
        "<p><b>MediaInfo</b></p><p style=\"font-family:monospace;\">%MEDIAINFO_VERSION%</p>"
        "<p><a href=\"{mediainfo}\">{mediainfo}</a></p></div>"
        "<div style=\"background-color:#E6F6E3; padding:8px;\">"
        "<p><b>Other open source projects used in the program</b></p>"
        "<ul><li>Qt</li><li>zlib</li><li>OpenSSL</li><li>JSON for Modern C++ (nlohmann)</li></ul></div>");
    text.replace(QStringLiteral("{donation}"), AppLinks::donationPage());
    text.replace(QStringLiteral("{ffmpeg}"), AppLinks::ffmpegProject());
    text.replace(QStringLiteral("{mediainfo}"), AppLinks::mediaInfoProject());
    return text;
}

QString TFormAbout::FillTemplate(const QString& templ, const QHash<QString, QString>& values) {
    QString text = templ;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() == u"%APP_URL%") {
            text.replace(it.key(), it.value(), Qt::CaseInsensitive);
            continue;
        }
        const qsizetype at = text.indexOf(it.key(), 0, Qt::CaseInsensitive);
        if (at >= 0)
            text.replace(at, it.key().size(), it.value());
    }
    return text;
}

void TFormAbout::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLang();
}

void TFormAbout::SetLang() {
    setWindowTitle(FStrings.text(QStringLiteral("About.Caption")));
    const QString notFound = FStrings.About.NotFound;
    const QHash<QString, QString> values{
        {QStringLiteral("%APP_NAME%"), QStringLiteral("Vidarro")},
        {QStringLiteral("%APP_VERSION%"), QStringLiteral("2.0 BETA 1  64-bit")},
        {QStringLiteral("%APP_DATE%"), QStringLiteral("2022.04.12")},
        {QStringLiteral("%APP_AUTHOR%"), QStringLiteral("The Vidarro developers")},
        {QStringLiteral("%FFMPEG_VERSION%"),
         FFFmpegVersion.isEmpty() ? notFound : FFFmpegVersion.toHtmlEscaped()},
        {QStringLiteral("%MEDIAINFO_VERSION%"),
         FMediaInfoVersion.isEmpty() ? notFound : FMediaInfoVersion.toHtmlEscaped()},
        {QStringLiteral("%APP_URL%"), AppLinks::homePage()},
        {QStringLiteral("%DONATION%"), FStrings.text(QStringLiteral("About.Donation")).toHtmlEscaped()},
    };
    FHtt->setHtml(FillTemplate(FTemplate, values));
}
