/*
 * Collects error lines in an editable memo and lets the user save or clear them. connectDriver
 * ties the window to the driver's signals, which empty the memo, append lines and set the caption.
 * The memo's text is the only copy of the log, so what SaveLog writes includes the user's edits
 * and lacks whatever was cleared. Saving goes from the choice of a file to saveLogTo, which
 * converts the text and writes it.
 */
#include "gui/windows/FormErrors.h"
#include "gui/widgets/MemoFont.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/AtomicFile.h"
#include "base/driver/DriverSignals.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFormErrors::TFormErrors(const TAppParams& ap, const TAppStrings& strings, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint), FAp(ap),
      FStrings(strings), FMemo(new QPlainTextEdit(this)), FSave(new QPushButton(this)),
      FClear(new QPushButton(this)), FClose(new QPushButton(this)) {
    setObjectName(u"FormErrors"_s);
    setMinimumSize(400, 200);
    resize(760, 480);
    FMemo->setObjectName(u"me"_s);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFont mono = MemoFont(FAp.MonospaceFont);
    FMemo->setFont(mono);
    FSave->setObjectName(u"btnSaveLog"_s);
    FClear->setObjectName(u"btnClearLog"_s);
    FClose->setObjectName(u"btnClose"_s);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
    // of them, for instance the one that clears the log.
    FSave->setAutoDefault(false);
    FClear->setAutoDefault(false);
    FClose->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMemo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FSave);
    buttons->addWidget(FClear);
    buttons->addStretch();
    buttons->addWidget(FClose);
    layout->addLayout(buttons);

    auto* actSaveLog = new QAction(this);
    actSaveLog->setObjectName(u"actSaveLog"_s);
    auto* actClearLog = new QAction(this);
    actClearLog->setObjectName(u"actClearLog"_s);
    auto* actClose = new QAction(this);
    actClose->setObjectName(u"actClose"_s);
    connect(actSaveLog, &QAction::triggered, this, &TFormErrors::SaveLog);
    connect(actClearLog, &QAction::triggered, this, &TFormErrors::ClearLog);
    connect(actClose, &QAction::triggered, this, &QDialog::close);
    // The buttons only trigger the actions, so a click and a triggered action run the same code.
    connect(FSave, &QPushButton::clicked, actSaveLog, &QAction::trigger);
    connect(FClear, &QPushButton::clicked, actClearLog, &QAction::trigger);
    connect(FClose, &QPushButton::clicked, actClose, &QAction::trigger);
    // Esc closes (actEsc): QDialog's own reject does that.
    SetLang();
}

void TFormErrors::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLang();
}

void TFormErrors::SetLang() {
    // The count is added again because the language table holds only the plain caption.
    setWindowTitle(FStrings.Errors.Caption + FCaptionCount);
    FSave->setText(FStrings.text(u"Errors.actSaveLog"_s));
    FClear->setText(FStrings.text(u"Errors.actClearLog"_s));
    FClose->setText(FStrings.text(u"Errors.actClose"_s));
}

void TFormErrors::connectDriver(TDriverSignals& s) {
    connect(&s, &TDriverSignals::errorLogReset, this, &TFormErrors::ResetErrorLog);
    // Passing this as the receiver makes the slots run in the window's thread and ends the
    // connections when the window is destroyed.
    connect(&s, &TDriverSignals::errorLogAppended, this,
            [this](const QStringList& lines) { appendLines(lines); });
    connect(&s, &TDriverSignals::errorsCaptionChanged, this, [this](const QString& caption) {
        const QString plain = FStrings.Errors.Caption;
        // Keeps what follows the plain caption: with "Errors" as the plain text, "Errors (3)"
        // leaves " (3)". A caption that does not start with the current language's text leaves no
        // count, though the title still shows it as sent.
        FCaptionCount = caption.startsWith(plain) ? caption.mid(plain.size()) : QString();
        setWindowTitle(caption);
    });
}

void TFormErrors::ResetErrorLog() {
    FMemo->clear();
}

void TFormErrors::appendLines(const QStringList& lines) {
    // appendPlainText starts a new paragraph; an empty memo takes the text as it is.
    if (FMemo->document()->isEmpty())
        FMemo->setPlainText(lines.join(u'\n'));
    else
        FMemo->appendPlainText(lines.join(u'\n'));
    // Scrolls to the newest lines after each addition, wherever the user had scrolled to.
    FMemo->verticalScrollBar()->setValue(FMemo->verticalScrollBar()->maximum());
}

QString TFormErrors::text() const {
    return FMemo->toPlainText();
}

void TFormErrors::setText(const QString& t) {
    FMemo->setPlainText(t);
}

void TFormErrors::ClearLog() {
    FMemo->clear();
}

void TFormErrors::SaveLog() {
    // The suggested file lies in the program's folder, or in the root when AppDir is empty.
    const QString start = QDir(FAp.AppDir.isEmpty() ? u"/"_s : FAp.AppDir).filePath(u"vidmill_Errors.log"_s);
    QString file;
    if (chooseLogFile) {
        file = chooseLogFile(start);
    } else {
        QFileDialog dialog(this, QString(), start,
                           FStrings.text(u"Errors.dlgSaveLogFilter"_s) + u" (*.log)"_s);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets one, so "run1" is saved as "run1.log".
        dialog.setDefaultSuffix(u"log"_s);
        dialog.selectFile(start);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    // An empty name means that the choice was cancelled; nothing is written and no message
    // appears.
    if (file.isEmpty())
        return;
    const TWriteResult written = saveLogTo(file);
    if (!written)
        QMessageBox::critical(this, u"Vidarro"_s, written.message());
}

TWriteResult TFormErrors::saveLogTo(const QString& fileName) const {
    QString t = text();
    // Line ends are first reduced to LF, so a CR LF already present is not doubled: "a\r\nb"
    // becomes "a\nb" and then "a\r\nb" again, where the second step alone would give "a\r\r\nb".
    t.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
    return WriteFileAtomically(fileName, t.toLocal8Bit());
}
