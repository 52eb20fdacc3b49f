/*
 * Builds the conversion progress window and keeps it in step with a driver that reports through
 * TDriverSignals. connectDriver() ties the driver's signals to the labels, the bar, the memo and
 * the run state, and hands it the two check boxes' states and the stop request in return. Labels
 * are found by object name, so the names given in the constructor must match those used elsewhere.
 * FRunning decides what the button, F8 and closing do, while FMemoLines and FMemoPlain let the
 * memo be updated without rewriting it whole.
 */
#include "gui/windows/FormProgress.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/driver/DriverSignals.h"
#include "base/driver/TimeLeft.h"
#include "gui/widgets/LevelProgressBar.h"
#include "gui/widgets/MemoFont.h"
#include "gui/windows/ProgressColors.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The value labels and the text keys of their captions.
struct TValueDef {
    const char16_t* Name;
    const char16_t* CaptionKey;
};
// Each Name must equal the name passed to addValue(), which adds _Caption for the caption label;
// SetLang() skips an entry whose caption it can't find.
constexpr TValueDef kValueDefs[] = {
    {u"dlblStatus", u"Progress.lblStatus"},
    {u"dlblInputFile", u"Progress.lblInputFile"},
    {u"dlblOutputFile", u"Progress.lblOutputFile"},
    {u"dlblTime", u"Progress.lblTime"},
    {u"dlblSize", u"Progress.lblSize"},
    {u"dlblBitrate", u"Progress.lblBitrate"},
    {u"dlblSpeed", u"Progress.lblSpeed"},
    {u"dlblElapsedTime", u"Progress.lblElapsedTime"},
    {u"dlblTimeLeft", u"Progress.lblTimeLeft"},
    {u"dlblBatchTimeLeft", u"Progress.lblBatchTimeLeft"},
};

// A colour of 0 selects the fallback, so black written as 0 isn't shown as black.
QColor rgb(TRgbColor color, TRgbColor fallback) {
    return QColor::fromRgb(color != 0 ? color : fallback);
}

} // namespace

TFormProgress::TFormProgress(TAppParams& ap, const TAppStrings& strings, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      FAp(ap), FStrings(strings), FMemo(new QPlainTextEdit(this)), FBar(new TLevelProgressBar(this)),
      FHideOutput(new QCheckBox(this)), FCloseAfter(new QCheckBox(this)), FAbortButton(new QPushButton(this)),
      FActAbort(new QAction(this)), FActF8(new QAction(this)) {
    setObjectName(u"FormProgress"_s);
    setMinimumSize(TProgressWindowSettings::MinWidth, TProgressWindowSettings::MinHeight);
    const TProgressWindowSettings defaults;
    resize(defaults.Width, defaults.Height);
    clock = [] { return QDateTime::currentMSecsSinceEpoch(); };

    FMemo->setObjectName(u"me"_s);
    FMemo->setReadOnly(true);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setUndoRedoEnabled(false);
    const QFont mono = MemoFont(FAp.MonospaceFont);
    FMemo->setFont(mono);

    auto* layout = new QVBoxLayout(this);
    FOutputCaption = new QLabel(this);
    FOutputCaption->setObjectName(u"lblEncoderOutput"_s);
    layout->addWidget(FOutputCaption);
    layout->addWidget(FMemo, 1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    addValue(u"dlblStatus"_s, grid, 0, 0, 5);
    addValue(u"dlblInputFile"_s, grid, 1, 0, 5);
    addValue(u"dlblOutputFile"_s, grid, 2, 0, 5);
    auto* barCaption = new QLabel(this);
    barCaption->setObjectName(u"lblProgress"_s);
    FCaptions << barCaption;
    FBar->setObjectName(u"pbFile"_s);
    FBar->setRange(0, 100);
    FBar->setValue(0);
    FBar->setTextVisible(true);
    grid->addWidget(barCaption, 3, 0);
    grid->addWidget(FBar, 3, 1, 1, 5);
    // Three caption and value pairs a row: with four, the longer languages' captions and the
    // values together need more than the window's width.
    addValue(u"dlblTime"_s, grid, 4, 0);
    addValue(u"dlblSize"_s, grid, 4, 2);
    addValue(u"dlblBitrate"_s, grid, 4, 4);
    addValue(u"dlblElapsedTime"_s, grid, 5, 0);
    addValue(u"dlblTimeLeft"_s, grid, 5, 2);
    addValue(u"dlblBatchTimeLeft"_s, grid, 5, 4);
    addValue(u"dlblSpeed"_s, grid, 6, 0);
    // Each value column is wide enough for the longest value it shows (a high-rate encode's bit
    // rate with its unit, a size in the thousands of megabytes).
    const std::pair<int, QString> longest[] = {
        {1, u"00:00:00.00 / 00:00:00"_s}, {3, u"9999.99 MB"_s}, {5, u"99999.9 kbits/s"_s}};
    // The keys are the value columns: captions sit in 0, 2 and 4, values in 1, 3 and 5. The 16
    // pixels leave room beside the sample.
    for (const auto& [column, sample] : longest)
        grid->setColumnMinimumWidth(column, fontMetrics().horizontalAdvance(sample) + 16);
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    FHideOutput->setObjectName(u"chHideEncoderOutput"_s);
    FCloseAfter->setObjectName(u"chCloseAfterConversion"_s);
    FCloseAfter->setChecked(true);
    FAbortButton->setObjectName(u"btnAbort"_s);
    FAbortButton->setMinimumWidth(110);
    bottom->addWidget(FHideOutput);
    bottom->addSpacing(16);
    bottom->addWidget(FCloseAfter);
    bottom->addStretch();
    bottom->addWidget(FAbortButton);
    layout->addLayout(bottom);

    FActAbort->setObjectName(u"actAbort"_s);
    connect(FActAbort, &QAction::triggered, this, &TFormProgress::abort);
    connect(FAbortButton, &QPushButton::clicked, FActAbort, &QAction::trigger);
    FActF8->setObjectName(u"actF8"_s);
    FActF8->setShortcut(Qt::Key_F8);
    addAction(FActF8);
    connect(FActF8, &QAction::triggered, this, [this] {
        // F8 does nothing while a conversion runs, so a stray key press can't stop it.
        if (!FRunning)
            close();
    });
    connect(FHideOutput, &QCheckBox::toggled, this, &TFormProgress::hideEncoderOutputChanged);
    connect(FCloseAfter, &QCheckBox::toggled, this, &TFormProgress::closeAfterConversionChanged);

    FElapsedTimer.setInterval(1000);
    connect(&FElapsedTimer, &QTimer::timeout, this, &TFormProgress::tickElapsed);

    // These two calls look up labels by name and use some of them unchecked, so they must come
    // after the labels are built.
    SetStyleColors(FAp.DarkStyle);
    SetLang();
}

QLabel* TFormProgress::addValue(const QString& name, QGridLayout* grid, int row, int column, int span) {
    auto* caption = new QLabel(this);
    caption->setObjectName(name + u"_Caption"_s);
    auto* value = new QLabel(this);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Long texts must not widen the window.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    value->setMinimumWidth(40);
    if (column > 0)
        caption->setContentsMargins(12, 0, 0, 0); // apart from the value before it
    grid->addWidget(caption, row, column);
    grid->addWidget(value, row, column + 1, 1, span);
    FCaptions << caption;
    FValues << value;
    return value;
}

QString TFormProgress::text(const QString& key) const {
    return FStrings.text(key);
}

void TFormProgress::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLang();
}

void TFormProgress::SetLang() {
    setWindowTitle(text(u"Progress.Caption"_s));
    FOutputCaption->setText(text(u"Progress.lblEncoderOutput"_s));
    for (const TValueDef& d : kValueDefs) {
        if (auto* caption = findChild<QLabel*>(QString::fromUtf16(d.Name) + u"_Caption"_s))
            caption->setText(text(QString::fromUtf16(d.CaptionKey)));
    }
    findChild<QLabel*>(u"lblProgress"_s)->setText(text(u"Progress.lblProgress"_s));
    FHideOutput->setText(text(u"Progress.chHideEncoderOutput"_s));
    FCloseAfter->setText(text(u"Progress.chCloseAfterConversion"_s));
    // Reads FRunning so that a language change during a run keeps the Abort text.
    FAbortButton->setText(text(FRunning ? u"Main.Abort"_s : u"Main.Close"_s));
}

void TFormProgress::SetStyleColors(bool darkStyle) {
    FDark = darkStyle;
    const TProgressColors colors = ProgressWindowColors(darkStyle);
    const auto paint = [](QWidget* w, QPalette::ColorRole role, const QColor& c) {
        QPalette p = w->palette();
        p.setColor(role, c);
        w->setPalette(p);
    };
    paint(findChild<QLabel*>(u"dlblSpeed"_s), QPalette::WindowText, colors.Speed);
    paint(findChild<QLabel*>(u"dlblSize"_s), QPalette::WindowText, colors.Size);
    paint(findChild<QLabel*>(u"dlblBitrate"_s), QPalette::WindowText, colors.Bitrate);
    // The bar's level bands follow the active style by themselves.
    FBar->clearColorSet();
}

// setChecked() emits toggled only when the state changes, and that passes through the window's own
// signals to a connected driver. Left and Top aren't used here; a size below the minimum is raised
// to it.
void TFormProgress::applySettings(const TProgressWindowSettings& settings) {
    FHideOutput->setChecked(settings.DontShowEncoderOutput);
    FCloseAfter->setChecked(settings.CloseAfterConversion);
    resize(std::max(settings.Width, minimumWidth()), std::max(settings.Height, minimumHeight()));
}

TProgressWindowSettings TFormProgress::settings() const {
    TProgressWindowSettings s;
    s.DontShowEncoderOutput = FHideOutput->isChecked();
    s.CloseAfterConversion = FCloseAfter->isChecked();
    s.Left = pos().x();
    s.Top = pos().y();
    s.Width = width();
    s.Height = height();
    return s;
}

bool TFormProgress::hideEncoderOutput() const {
    return FHideOutput->isChecked();
}

bool TFormProgress::closeAfterConversion() const {
    return FCloseAfter->isChecked();
}

void TFormProgress::connectDriver(TDriverSignals& s) {
    const auto label = [this](const QString& name) {
        QLabel* l = findChild<QLabel*>(name);
        return [l](const QString& t) { l->setText(t); };
    };
    connect(&s, &TDriverSignals::progressWindowShown, this, [this](bool show) {
        if (show) {
            this->show();
            raise();
        } else {
            hide();
        }
    });
    connect(&s, &TDriverSignals::inputLabelChanged, this, label(u"dlblInputFile"_s));
    connect(&s, &TDriverSignals::outputLabelChanged, this, label(u"dlblOutputFile"_s));
    connect(&s, &TDriverSignals::statusLabelChanged, this, &TFormProgress::setStatus);
    connect(&s, &TDriverSignals::valueLabelsChanged, this,
            [this](const QString& time, const QString& size, const QString& bitrate, const QString& speed) {
                const QString texts[] = {time, size, bitrate, speed};
                const QString names[] = {u"dlblTime"_s, u"dlblSize"_s, u"dlblBitrate"_s, u"dlblSpeed"_s};
                for (int i = 0; i < 4; ++i) {
                    // An empty text means no new value came, so the label keeps the last one. With
                    // only time filled, size, bitrate and speed stay as they were.
                    if (!texts[i].isEmpty())
                        findChild<QLabel*>(names[i])->setText(texts[i]);
                }
            });
    // The elapsed time is left out here: it has its own reset signal, which puts a question mark
    // in its place.
    connect(&s, &TDriverSignals::valueLabelsCleared, this, [this] {
        for (const QString& n : {u"dlblTime"_s, u"dlblSize"_s, u"dlblBitrate"_s, u"dlblSpeed"_s,
                                 u"dlblTimeLeft"_s, u"dlblBatchTimeLeft"_s})
            findChild<QLabel*>(n)->clear();
    });
    connect(&s, &TDriverSignals::elapsedClockStarted, this, &TFormProgress::StartElapsedTimeTimer);
    connect(&s, &TDriverSignals::elapsedClockStopped, this, &TFormProgress::StopElapsedTimeTimer);
    connect(&s, &TDriverSignals::elapsedTextReset, this,
            [this] { findChild<QLabel*>(u"dlblElapsedTime"_s)->setText(u"?"_s); });
    connect(&s, &TDriverSignals::progressBarChanged, FBar, &QProgressBar::setValue);
    connect(&s, &TDriverSignals::abortButtonChanged, this, &TFormProgress::setRunning);
    connect(&s, &TDriverSignals::memoTextSet, this, [this](const QString& t, bool scroll) {
        SetMemoText(t);
        if (scroll)
            ScrollMemoToBottom();
    });
    connect(&s, &TDriverSignals::memoUpdated, this, &TFormProgress::updateMemo);
    connect(&s, &TDriverSignals::progressCaptionChanged, this, &QWidget::setWindowTitle);
    connect(&s, &TDriverSignals::progressUpdated, this, &TFormProgress::onProgress);
    // What the driver asks of the window is kept where its thread can read it.
    s.setHideEncoderOutput(hideEncoderOutput());
    // The signals below report only later changes, so the current states are handed over first.
    s.setCloseAfterConversion(closeAfterConversion());
    connect(this, &TFormProgress::hideEncoderOutputChanged, &s,
            [&s](bool on) { s.setHideEncoderOutput(on); });
    connect(this, &TFormProgress::closeAfterConversionChanged, &s,
            [&s](bool on) { s.setCloseAfterConversion(on); });
    connect(this, &TFormProgress::abortRequested, &s, [&s] { s.requestStop(); });
}

void TFormProgress::setRunning(bool running) {
    FRunning = running;
    // A new run clears the stop request; the end of a run leaves it, so stopRequested() can still
    // tell afterwards that the run was stopped.
    if (running)
        FStopRequested = false;
    FAbortButton->setText(text(running ? u"Main.Abort"_s : u"Main.Close"_s));
}

// Colour 1 is the OK colour and 2 the error colour, each from TAppParams or from its constant when
// that is 0. Other values give the window's normal text colour, which also undoes the colour of
// the status before.
void TFormProgress::setStatus(const QString& statusText, int color) {
    QLabel* l = findChild<QLabel*>(u"dlblStatus"_s);
    QPalette p = l->palette();
    QColor c = palette().color(QPalette::WindowText);
    if (color == 1)
        c = rgb(FAp.ColorOK, kColorOK);
    else if (color == 2)
        c = rgb(FAp.ColorError, kColorError);
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
    // The conversion runs on its own thread and the event loop stays free, so the label is
    // painted with the next frame; painting it at once for every line only costs time.
    l->setText(statusText);
}

void TFormProgress::SetMemoText(const QString& memo) {
    // Setting the same text again would cost a full new layout. An empty text still goes through:
    // updateMemo() empties FMemoPlain while the memo may show lines, so two equal empty strings
    // don't prove the memo is empty.
    if (memo == FMemoPlain && !memo.isEmpty())
        return;
    FMemo->setPlainText(memo);
    FMemoPlain = memo;
    // A text with two newlines counts as three lines, but an empty text as 0, so the next
    // updateMemo() replaces everything instead of adding below a blank line.
    FMemoLines = memo.isEmpty() ? 0 : memo.count(u'\n') + 1;
}

// Keeps the first unchanged lines and puts tail in place of the rest. With lines A, B, C,
// unchanged 2 and tail D, E, the memo becomes A, B, D, E and FMemoLines 4.
void TFormProgress::updateMemo(const QStringList& tail, qsizetype unchanged, bool scroll) {
    // The memo will no longer match the text last set as a whole, so the copy is dropped and
    // squeeze() gives its memory back; otherwise SetMemoText() could take a stale copy for the
    // shown text and skip the update.
    FMemoPlain.clear();
    FMemoPlain.squeeze();
    // The count is capped at the lines the memo shows, so the block looked up below exists; an
    // empty memo gives 0 and takes the full replacement.
    unchanged = std::min(unchanged, FMemoLines);
    if (unchanged == 0) {
        FMemo->setPlainText(tail.join(u'\n'));
    } else {
        // Only the changed end of the text is replaced: a long output costs nothing per line.
        QTextDocument* doc = FMemo->document();
        const QTextBlock keep = doc->findBlockByNumber(int(unchanged - 1));
        QTextCursor cursor(doc);
        // A block's length includes its separator, so minus one lands at the end of the last kept
        // line, before the break. The selection thus takes in that break, and the insertion brings
        // its own; with an empty tail no blank line remains.
        cursor.setPosition(keep.position() + keep.length() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (!tail.isEmpty())
            cursor.insertText(u'\n' + tail.join(u'\n'));
    }
    FMemoLines = unchanged + tail.size();
    if (scroll)
        ScrollMemoToBottom();
}

void TFormProgress::ScrollMemoToBottom() {
    FMemo->verticalScrollBar()->setValue(FMemo->verticalScrollBar()->maximum());
}

QString TFormProgress::memoText() const {
    return FMemo->toPlainText();
}

QString TFormProgress::valueText(const QString& name) const {
    const QLabel* l = findChild<QLabel*>(name);
    return l ? l->text() : QString();
}

QColor TFormProgress::valueColor(const QString& name) const {
    const QLabel* l = findChild<QLabel*>(name);
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

int TFormProgress::percent() const {
    return FBar->value();
}

void TFormProgress::onProgress(const TProgressPosition& pos, const TProgressValues& values, int pct,
                               qint64 total) {
    // A negative estimate means there is none, and the label keeps its last text. FDurations
    // should hold this run's lengths, set through setBatchDurations(), for the batch figure.
    const TTimeLeft left = EstimateTimeLeft(pos, values, total, FDurations);
    if (left.File >= 0)
        findChild<QLabel*>(u"dlblTimeLeft"_s)->setText(SecondsToHms(left.File));
    if (left.Batch >= 0)
        findChild<QLabel*>(u"dlblBatchTimeLeft"_s)->setText(SecondsToHms(left.Batch));
    // File 2 of 5 at 40 percent gives "file 2/5, 40%"; the last percent sign has no digit after it
    // and stays as text. Nothing is sent at 0.
    if (pct > 0)
        emit trayHintChanged(u"file %1/%2, %3%"_s.arg(pos.FileNo).arg(pos.FileCount).arg(pct));
}

void TFormProgress::StartElapsedTimeTimer() {
    FTicksStart = clock();
    FElapsedTimer.start();
}

void TFormProgress::StopElapsedTimeTimer() {
    FElapsedTimer.stop();
}

void TFormProgress::tickElapsed() {
    // The time is the difference from the start, not a count of ticks, so late or skipped ticks
    // add no error.
    findChild<QLabel*>(u"dlblElapsedTime"_s)->setText(ElapsedTimeText(clock() - FTicksStart));
}

// Sends at most one stop request per run. The window stays open after it, and FRunning stays true
// until setRunning(false) reports the end.
void TFormProgress::abort() {
    if (FStopRequested)
        return;
    if (FRunning) {
        StopElapsedTimeTimer();
        FStopRequested = true;
        emit abortRequested();
        return;
    }
    close();
}

// Closing during a run asks the driver to stop but doesn't wait for it. abort() returns before its
// own close() while FRunning is true, so this can't recurse; if a stop was already requested,
// nothing more is sent.
void TFormProgress::closeEvent(QCloseEvent* event) {
    StopElapsedTimeTimer();
    if (FRunning)
        abort();
    QDialog::closeEvent(event);
}
