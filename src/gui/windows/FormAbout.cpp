/*
 * Builds the about window as one HTML document and shows it in a text browser. The constructor
 * makes the template once, with the project links already in place. Each refresh then passes it
 * through Colorize for the colour tokens and FillTemplate for the percent placeholders. A new
 * language and a switch between light and dark both end in SetLang, which renders again from the
 * stored template because the shown text has no tokens left to replace.
 */
#include "gui/windows/FormAbout.h"

#include "base/core/AppStrings.h"
#include "base/core/Version.h"
#include "gui/windows/AppLinks.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QTextBrowser>
#include <QVBoxLayout>

// FDark is still false here, so the first SetLang renders the light look; a dark style needs
// setDark(true) afterwards.
TFormAbout::TFormAbout(const TAppStrings& strings, const QString& ffmpegVersion,
                       const QString& mediaInfoVersion, QWidget* parent)
    : QDialog(parent), FStrings(strings), FFFmpegVersion(ffmpegVersion), FMediaInfoVersion(mediaInfoVersion),
      FTemplate(Template()), FHtt(new QTextBrowser(this)), FClose(new QAction(this)) {
    setObjectName(QStringLiteral("FormAbout"));
    FHtt->setObjectName(QStringLiteral("htt"));
    // Clicked web links go to the system's browser; without this the text browser would try to
    // load them as its own document.
    FHtt->setOpenExternalLinks(true);
    FHtt->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FHtt);
    FClose->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    // The key works only while this window is active, so it does not take the key from other
    // windows.
    FClose->setShortcutContext(Qt::WindowShortcut);
    connect(FClose, &QAction::triggered, this, &QDialog::close);
    addAction(FClose);
    SetLang();
    resize(460, 560);
    // Locks the size that resize has just set, so the two calls must stay in this order.
    setFixedSize(size());
}

void TFormAbout::setCloseShortcut(const QKeySequence& keys) {
    FClose->setShortcut(keys);
}

// Gives the HTML that Qt writes from the parsed document, which differs in markup from the string
// handed to setHtml.
QString TFormAbout::html() const {
    return FHtt->toHtml();
}

QString TFormAbout::Template() {
    // Each block is a table cell, so its colour fills it whole; {text1} … {link} are the colours
    // of the light or dark look (Colorize).
    QString text = QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"8\">"
        "<tr><td bgcolor=\"{back1}\" align=\"center\" style=\"color:{text};\">"
        "<p style=\"font-size:20pt; font-weight:bold;\">%APP_NAME%</p>"
        "<p>Version <span style=\"white-space:pre\">%APP_VERSION%</span></p><p>%APP_DATE%</p>"
        "<p>Free software under the GNU General Public License, version 3</p>"
        "<p>%APP_AUTHOR%</p>"
        "<p><a style=\"color:{link};\" href=\"%APP_URL%\">%APP_URL%</a></p>"
        "<p><b><a style=\"color:{link};\" href=\"{donation}\">%DONATION%</a></b></p></td></tr>"
        "<tr><td bgcolor=\"{back2}\" style=\"color:{text};\">"
        "<p><b>FFmpeg</b></p><p style=\"font-family:monospace;\">%FFMPEG_VERSION%</p>"
        "<p><a style=\"color:{link};\" href=\"{ffmpeg}\">{ffmpeg}</a></p></td></tr>"
        "<tr><td bgcolor=\"{back3}\" style=\"color:{text};\">"
        "<p><b>MediaInfo</b></p><p style=\"font-family:monospace;\">%MEDIAINFO_VERSION%</p>"
        "<p><a style=\"color:{link};\" href=\"{mediainfo}\">{mediainfo}</a></p></td></tr>"
        "<tr><td bgcolor=\"{back4}\" style=\"color:{text};\">"
        "<p><b>Other open source projects used in the program</b></p>"
        "<ul><li>Qt</li><li>zlib</li><li>OpenSSL</li><li>JSON for Modern C++ (nlohmann)</li></ul>"
        "</td></tr></table>");
    text.replace(QStringLiteral("{donation}"), AppLinks::donationPage());
    text.replace(QStringLiteral("{ffmpeg}"), AppLinks::ffmpegProject());
    text.replace(QStringLiteral("{mediainfo}"), AppLinks::mediaInfoProject());
    return text;
}

// Replaces every occurrence of a token, as {text} and {link} stand in several blocks. For example,
// {back1} turns into #FFFBE0 in the light look and #3B3724 in the dark one. A new colour token in
// the template needs a row in this table, or it stays in the text as it is.
QString TFormAbout::Colorize(const QString& templ, bool dark) {
    // Pale yellow, blue, lilac and green with dark text in the light styles; the same hues,
    // deep, with light text in the dark ones. The text colour is set with the blocks, so the
    // style's own text colour never lands on a background it was not made for.
    struct TRole {
        const char16_t* Token;
        const char16_t* Light;
        const char16_t* Dark;
    };
    static constexpr TRole kRoles[] = {
        {u"{back1}", u"#FFFBE0", u"#3B3724"}, {u"{back2}", u"#E3F1FB", u"#22333F"},
        {u"{back3}", u"#F1E6F7", u"#372C3D"}, {u"{back4}", u"#E6F6E3", u"#263A24"},
        {u"{text}", u"#1E1E1E", u"#E8E8E8"},  {u"{link}", u"#0645AD", u"#8CC4FF"},
    };
    QString text = templ;
    for (const TRole& role : kRoles)
        text.replace(QString::fromUtf16(role.Token), QString::fromUtf16(dark ? role.Dark : role.Light));
    return text;
}

void TFormAbout::setDark(bool dark) {
    if (dark == FDark)
        return;
    FDark = dark;
    SetLang();
}

// Values go in as raw HTML, so the caller escapes them where needed. The hash is walked in no
// fixed order, so a value must not contain another placeholder.
QString TFormAbout::FillTemplate(const QString& templ, const QHash<QString, QString>& values) {
    QString text = templ;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The address stands twice in the template, as the link's target and as its visible text,
        // so both have to be filled.
        if (it.key() == u"%APP_URL%") {
            text.replace(it.key(), it.value(), Qt::CaseInsensitive);
            continue;
        }
        // A placeholder that the template lacks gives -1 and is skipped.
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
    // The tools' version lines and the donation text are escaped because they land in HTML. The
    // two spaces in the version text survive only through the white-space:pre span in the
    // template.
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
    // Colours are filled before the values, so a value that happens to contain text such as {link}
    // is not changed by Colorize.
    FHtt->setHtml(FillTemplate(Colorize(FTemplate, FDark), values));
}
