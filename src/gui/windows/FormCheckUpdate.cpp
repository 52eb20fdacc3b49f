/*
 * Runs the update check from a small dialog and shows its result. A check starts from the button
 * or from a one-shot timer after showAndCheck; both lead to checkNow, which resets the display,
 * locks the button and starts the download. The downloader's finished signal brings the text to
 * onDownloaded, where EvaluateVersionText turns it into the message, status, latest version and
 * download offer. The strings and settings are held by reference, so they must outlive the window.
 */
#include "gui/windows/FormCheckUpdate.h"

#include "base/core/AppStrings.h"
#include "base/update/UpdateSettings.h"
#include "base/update/VersionDownloader.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TFormCheckUpdate::TFormCheckUpdate(const TAppStrings& strings, const TUpdateSettings& settings,
                                   QWidget* parent)
    : QDialog(parent), FStrings(strings), FSettings(settings), FDownloader(new TVersionDownloader(this)),
      FUserVersionDesc(new QLabel(this)), FUserVersion(new QLabel(this)),
      FLatestVersionDesc(new QLabel(this)), FLatestVersion(new QLabel(this)), FMemo(new QPlainTextEdit(this)),
      FCheckNow(new QPushButton(this)), FDownload(new QPushButton(this)), FClose(new QPushButton(this)) {
    setObjectName(QStringLiteral("FormCheckUpdate"));
    FUserVersionDesc->setObjectName(QStringLiteral("lblUserVersionDesc"));
    FUserVersion->setObjectName(QStringLiteral("lblUserVersion"));
    FLatestVersionDesc->setObjectName(QStringLiteral("lblLatestVersionDesc"));
    FLatestVersion->setObjectName(QStringLiteral("lblLatestVersion"));
    FMemo->setObjectName(QStringLiteral("me"));
    FCheckNow->setObjectName(QStringLiteral("btnCheckNow"));
    FDownload->setObjectName(QStringLiteral("btnDownload"));
    FClose->setObjectName(QStringLiteral("btnClose"));
    FUserVersion->setText(UpdateCheckOwnVersion());
    FMemo->setReadOnly(true);
    FMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FMemo->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(FUserVersionDesc, 0, 0);
    grid->addWidget(FUserVersion, 0, 1);
    grid->addWidget(FLatestVersionDesc, 1, 0);
    grid->addWidget(FLatestVersion, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addWidget(FMemo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FCheckNow);
    buttons->addWidget(FDownload);
    buttons->addStretch();
    buttons->addWidget(FClose);
    layout->addLayout(buttons);
    FDownload->hide();

    connect(FCheckNow, &QPushButton::clicked, this, &TFormCheckUpdate::checkNow);
    // The address is read at the click, not when the window is built, so a later change in the
    // settings takes effect.
    connect(FDownload, &QPushButton::clicked, this,
            [this]() { QDesktopServices::openUrl(QUrl(FSettings.DownloadPageUrl)); });
    connect(FClose, &QPushButton::clicked, this, &QDialog::close);
    connect(FDownloader, &TVersionDownloader::finished, this, &TFormCheckUpdate::onDownloaded);
    // Fires once per start, so showAndCheck leads to one delayed check and not to a check every
    // second.
    FAutoCheck.setSingleShot(true);
    FAutoCheck.setInterval(1000);
    connect(&FAutoCheck, &QTimer::timeout, this, &TFormCheckUpdate::checkNow);
    SetLang();
    setFixedSize(440, 300);
}

void TFormCheckUpdate::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLang();
}

// Covers the fixed labels and buttons only; a message already in the memo keeps the language it
// was made in until the next check.
void TFormCheckUpdate::SetLang() {
    setWindowTitle(FStrings.text(QStringLiteral("CheckUpdate.Caption")));
    FUserVersionDesc->setText(FStrings.text(QStringLiteral("CheckUpdate.lblUserVersion")));
    FLatestVersionDesc->setText(FStrings.text(QStringLiteral("CheckUpdate.lblLatestVersion")));
    FCheckNow->setText(FStrings.text(QStringLiteral("CheckUpdate.CheckNow")));
    FDownload->setText(FStrings.text(QStringLiteral("CheckUpdate.btnDownload")));
    FDownload->setToolTip(FStrings.text(QStringLiteral("CheckUpdate.GoToDownloadPage")));
    FClose->setText(FStrings.text(QStringLiteral("CheckUpdate.actClose")));
}

void TFormCheckUpdate::setTimeoutMs(int ms) {
    FDownloader->setTimeoutMs(ms);
}

void TFormCheckUpdate::setStatus(TUpdateStatus status) {
    FStatus = status;
    // Starts from the dialog's palette and not the memo's, so the colours of an earlier status do
    // not carry over.
    QPalette p = palette();
    switch (status) {
    case TUpdateStatus::StatusFailed:
        p.setColor(QPalette::Base, QColor(250, 218, 218));
        p.setColor(QPalette::Text, QColor(79, 11, 11));
        break;
    case TUpdateStatus::StatusUpdateAvailable:
        p.setColor(QPalette::Base, QColor(230, 240, 227));
        p.setColor(QPalette::Text, QColor(29, 47, 26));
        break;
    // A status without colours of its own gives the memo the window's button and text colours, so
    // it looks like part of the dialog and not like an input field.
    default:
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        break;
    }
    FMemo->setPalette(p);
}

// The latest version label is not touched here; checkNow clears it itself.
void TFormCheckUpdate::clearStatus() {
    FMemo->clear();
    setStatus(TUpdateStatus::StatusNone);
    FDownload->hide();
}

void TFormCheckUpdate::showAndCheck() {
    clearStatus();
    // Starting a running timer begins its interval again, so calling this twice within a second
    // still gives one check, 1000 ms after the second call.
    FAutoCheck.start();
    show();
    raise();
}

void TFormCheckUpdate::checkNow() {
    // Pressing the button before the timer fires would otherwise be followed by a second,
    // automatic check.
    FAutoCheck.stop();
    clearStatus();
    // Stays disabled until onDownloaded, which keeps the user from starting a second check during
    // the first. It is set before the download starts, so that the answer, however early, is what
    // enables the button again.
    FCheckNow->setEnabled(false);
    FLatestVersion->clear();
    FMemo->setPlainText(ExpandUpdateText(FStrings, QStringLiteral("CheckUpdate.CheckingUpdates")));
    FDownloader->download(FSettings.VersionFileUrl);
}

// Handles success and failure alike, since the outcome carries the status as well as the text. The
// signal comes last, so its receivers find the new status, the texts and the enabled button in
// place.
void TFormCheckUpdate::onDownloaded(const QString& text) {
    const TUpdateCheckOutcome outcome = EvaluateVersionText(text, UpdateCheckOwnVersion(), FStrings);
    FMemo->setPlainText(outcome.Text);
    setStatus(outcome.Status);
    FLatestVersion->setText(outcome.LatestVersion);
    FDownload->setVisible(outcome.ShowDownload);
    FCheckNow->setEnabled(true);
    emit checkFinished();
}

QString TFormCheckUpdate::statusText() const {
    return FMemo->toPlainText();
}

QString TFormCheckUpdate::latestVersion() const {
    return FLatestVersion->text();
}

bool TFormCheckUpdate::downloadVisible() const {
    // isHidden tells whether the button itself was hidden. isVisible would also be false whenever
    // the dialog is not on screen, even with a newer version on offer.
    return !FDownload->isHidden();
}

bool TFormCheckUpdate::checkEnabled() const {
    return FCheckNow->isEnabled();
}
