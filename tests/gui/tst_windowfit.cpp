// The windows fit their texts in every shipped language: at the main window's default size the
// settings column needs no horizontal scrolling, and no label, check box or button there shows
// less than its whole text, whichever encoder panel and audio page is shown.
#include "MainWindowObjects.h"
#include "TestMedia.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/ToolLocators.h"
#include "base/media/VideoProbe.h"
#include "base/state/ControlNames.h"
#include "base/state/SettingsState.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/SettingsPanel.h"
#include "gui/windows/FormFileInfo.h"
#include "gui/windows/FormListFileEdit.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormOptions.h"
#include "gui/windows/FormProgress.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <QToolButton>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString langDir() {
    return qEnvironmentVariable("VIDARRO_SOURCE_DIR") + u"/share/vidarro/lang"_s;
}

// One main window at its default size in one language (an empty file name: the built-in English).
struct TFitFixture : TMainWindowObjects {
    explicit TFitFixture(const QString& langFile) {
        ap.LangDir = langDir();
        if (!langFile.isEmpty()) {
            ap.LanguageIni = langFile;
            loaded = strings.LoadFromFile(QDir(ap.LangDir).filePath(langFile));
            state.applyStrings(strings);
        }
        window = std::make_unique<TFormMain>(ap, strings, state, list);
        window->show();
    }
    bool loaded = true;
};

// The text of a label or button that shows less than all of it: "" when it fits. A text that
// may take more lines fits when its longest word fits the width and its lines the height.
QString cutText(const QWidget* w) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->pixmap().isNull() ? label->text() : QString();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    if (text.isEmpty())
        return {};
    const bool fits = w->hasHeightForWidth() ? w->minimumSizeHint().width() <= w->width() &&
                                                   w->heightForWidth(w->width()) <= w->height()
                                             : w->sizeHint().width() <= w->width();
    return fits ? QString() : text;
}

// Every visible label and button below `root` that does not show its whole text, with its sizes.
QStringList cutTexts(const QWidget* root) {
    QStringList cut;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root))
            continue;
        if (const QString t = cutText(w); !t.isEmpty())
            cut << u"%1 \"%2\" (needs %3, has %4)"_s.arg(w->objectName(), t)
                       .arg(w->sizeHint().width())
                       .arg(w->width());
    }
    return cut;
}

// At the window's default size the settings column needs no horizontal scrolling and shows
// every text whole, whichever encoder panel and audio page is shown.
void verifyPanelFits(TFitFixture& f) {
    TSettingsPanel* panel = f.window->settingsPanel();
    auto* scroll = panel->findChild<QScrollArea*>(u"sbSettings"_s);
    QVERIFY(scroll);
    // Each shown state brings other rows: the five encoder panels, and the audio pages of MP3,
    // AAC (each encoder's options) and the codecs without options.
    struct TShown {
        int videoEncoder;
        int audioCodec;
        int aacEncoder;
    };
    const TShown shown[] = {{0, 1, 0}, {1, 1, 1}, {2, 2, 0}, {3, 0, 0}, {4, 4, 0}};
    for (const TShown& s : shown) {
        const QString where =
            u"encoder %1, audio %2/%3"_s.arg(s.videoEncoder).arg(s.audioCodec).arg(s.aacEncoder);
        QVERIFY(f.state.setItemIndex(ControlNames::cbVideoEncoder, s.videoEncoder));
        QVERIFY(f.state.setItemIndex(ControlNames::cbAudioCodec, s.audioCodec));
        QVERIFY(f.state.setItemIndex(ControlNames::cbAacEncoder, s.aacEncoder));
        panel->refreshFromState();
        panel->setAllExpanded(true);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(!panel->videoEncoderPanel().isEmpty(), qPrintable(where));
        // The column's width is the splitter's: 382 pixels at the default size.
        QCOMPARE(panel->width(), TSettingsPanel::ExpandedWidth);
        QWidget* column = scroll->widget();
        QVERIFY2(column->minimumSizeHint().width() <= scroll->viewport()->width(),
                 qPrintable(u"%1: the column needs %2 pixels, the viewport has %3"_s.arg(where)
                                .arg(column->minimumSizeHint().width())
                                .arg(scroll->viewport()->width())));
        QVERIFY2(column->width() <= scroll->viewport()->width(), qPrintable(where));
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(where));
        const QStringList cut = cutTexts(panel);
        QVERIFY2(cut.isEmpty(), qPrintable(where + u": "_s + cut.join(u"; "_s)));
        // Each title bar shows its title whole and the summary right of it: whole where the room
        // beside the title takes it, else shortened with the whole in the bar's hint.
        for (const TCollapsiblePanel* p : panel->findChildren<TCollapsiblePanel*>()) {
            if (!p->isVisibleTo(panel) || p->summary().isEmpty())
                continue;
            const auto* summary = p->findChild<QLabel*>(p->objectName() + u"_Summary"_s);
            const auto* bar = p->findChild<QAbstractButton*>(p->objectName() + u"_Title"_s);
            QVERIFY(summary && bar);
            const QString what = where + u": "_s + p->title() + u" | "_s + p->summary();
            QVERIFY2(summary->geometry().left() > p->titleTextRight() &&
                         summary->geometry().right() < p->width(),
                     qPrintable(what));
            const int room = bar->width() - TCollapsiblePanel::SummaryMargin - p->titleTextRight() -
                             TCollapsiblePanel::SummaryGap;
            if (summary->fontMetrics().horizontalAdvance(p->summary()) <= room) {
                QVERIFY2(p->shownSummary() == p->summary(), qPrintable(what));
            } else {
                QVERIFY2(p->shownSummary().contains(QChar(0x2026)), qPrintable(what));
                QCOMPARE(bar->toolTip(), p->summary());
            }
        }
    }
}

// The shipped languages: the built-in English and every language file.
void addLanguageRows() {
    QTest::addColumn<QString>("langFile");
    QTest::newRow("built-in") << QString();
    const QStringList files = QDir(langDir()).entryList({u"*.ini"_s}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() >= 5, qPrintable(langDir()));
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;
    QString FLongValues;

private slots:
    void initTestCase() {
        QVERIFY(FDir.isValid());
        FLongValues = FDir.filePath(u"x265.mkv"_s);
        QString error;
        QVERIFY2(TestMedia::runFFmpeg(
                     {u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc2=size=160x120:rate=25:duration=1"_s, u"-f"_s,
                      u"lavfi"_s, u"-i"_s, u"sine=frequency=440:duration=1"_s, u"-c:v"_s, u"libx265"_s,
                      u"-x265-params"_s, u"log-level=error"_s, u"-c:a"_s, u"aac"_s, FLongValues},
                     &error),
                 qPrintable(error));
    }

    void settingsPanelFits_data() { addLanguageRows(); }
    void settingsPanelFits() {
        QFETCH(QString, langFile);
        TFitFixture f(langFile);
        QVERIFY(f.loaded);
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.window->size(), QSize(1045, 676));
        verifyPanelFits(f);
    }

    // Switched in the options window while the panel is open, German fits as it does from the
    // start, and so does English again.
    void fitsAfterSwitchingLanguage() {
        TFitFixture f({});
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->showOptions();
        QComboBox* languages = f.window->optionsWindow()->cbLanguage;
        for (const QString& language : {u"Deutsch"_s, u"English"_s}) {
            const int index = languages->findText(language);
            QVERIFY2(index >= 0, qPrintable(language));
            languages->setCurrentIndex(index);
            QCOMPARE(f.window->settingsPanel()->panel(u"fpOutput"_s)->title(), f.strings.Main.cpOutput);
            verifyPanelFits(f);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(f.ap.LanguageIni, u"English.ini"_s);
    }

    // The directory list editor at its default size shows a button for each of its seven
    // commands, whole and inside the window.
    void listEditorShowsEveryCommand_data() { addLanguageRows(); }
    void listEditorShowsEveryCommand() {
        QFETCH(QString, langFile);
        TAppStrings strings;
        if (!langFile.isEmpty())
            QVERIFY(strings.LoadFromFile(QDir(langDir()).filePath(langFile)));
        QTemporaryDir data;
        TFormListFileEdit editor(strings, data.path());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(editor.size(), QSize(640, 420));
        const QStringList names = {u"actAddNewRow"_s,  u"actAddNewFolder"_s, u"actRemoveSelected"_s,
                                   u"actLoadList"_s,   u"actSaveList"_s,     u"actSelectAll"_s,
                                   u"actUnselectAll"_s};
        for (const QString& name : names) {
            QAction* action = editor.action(name);
            QVERIFY2(action, qPrintable(name));
            const QList<QObject*> shownBy = action->associatedObjects();
            const auto it = std::find_if(shownBy.cbegin(), shownBy.cend(),
                                         [](QObject* o) { return qobject_cast<QToolButton*>(o) != nullptr; });
            QVERIFY2(it != shownBy.cend(), qPrintable(name));
            auto* button = qobject_cast<QToolButton*>(*it);
            QVERIFY2(button->isVisible(), qPrintable(name));
            QCOMPARE(button->text(), action->iconText()); // as a tool bar shows it: no "..."
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(action->text()));
            const QRect inWindow(button->mapTo(&editor, QPoint(0, 0)), button->size());
            QVERIFY2(editor.rect().contains(inWindow), qPrintable(action->text()));
        }
        // The buttons stand apart, above the grid.
        const auto* grid = editor.findChild<QTableWidget*>();
        QVERIFY(grid);
        QList<QRect> taken;
        for (const QToolButton* b : editor.findChildren<QToolButton*>()) {
            if (!b->defaultAction() || !names.contains(b->defaultAction()->objectName()))
                continue;
            const QRect r(b->mapTo(&editor, QPoint(0, 0)), b->size());
            QVERIFY(r.bottom() < grid->mapTo(&editor, QPoint(0, 0)).y());
            for (const QRect& other : std::as_const(taken))
                QVERIFY(!r.intersects(other));
            taken << r;
        }
        QCOMPARE(taken.size(), names.size());
    }

    // With a file whose values are long (x265 names its build in the writing library) the file
    // information window keeps to the screen's width: the values take further lines instead of
    // widening it, and every caption and value shows whole.
    void fileInfoKeepsToTheScreen_data() { addLanguageRows(); }
    void fileInfoKeepsToTheScreen() {
        QFETCH(QString, langFile);
        TAppParams ap;
        InitAppParams(ap, FDir.filePath(u"app"_s));
        QVERIFY(!GetFFmpegExe(ap).isEmpty());
        QVERIFY(!GetMediaInfoDll(ap).isEmpty());
        TAppStrings strings;
        if (!langFile.isEmpty())
            QVERIFY(strings.LoadFromFile(QDir(langDir()).filePath(langFile)));
        TFormFileInfo window(ap, strings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int screenWidth = window.screen()->availableGeometry().width();
        window.UpdateList(GetVideoFileInfo(FLongValues, ap.ffmpeg, ap.MediaInfoDll), 1, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const auto* library = window.findChild<QLabel*>(u"dlblVideoEncodedLibrary"_s);
        QVERIFY(library);
        QVERIFY2(library->text().startsWith(u"x265"_s), qPrintable(library->text()));
        QWidget* basic = window.findChild<QWidget*>(u"tabBasicInfo"_s);
        QVERIFY(basic && basic->isVisible());
        // The window takes its new least width as the layout settles.
        QTRY_VERIFY(window.width() >= window.minimumSizeHint().width());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The values do not set the window's least width (the captions do), and it is wider
        // than the default only as far as the screen allows or the captions need.
        QVERIFY2(window.minimumSizeHint().width() < window.sizeHint().width(),
                 qPrintable(u"%1 %2"_s.arg(window.minimumSizeHint().width()).arg(window.sizeHint().width())));
        QVERIFY2(window.width() <= std::max({900, screenWidth, window.minimumSizeHint().width()}),
                 qPrintable(QString::number(window.width())));
        const QStringList cut = cutTexts(basic);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
        // The value too long for its column stands on more than one line.
        if (library->sizeHint().width() > library->width())
            QVERIFY(library->height() >= 2 * library->fontMetrics().lineSpacing());
    }

    // At its default size the progress window shows its values whole in every language, the
    // bit rate of a high-rate encode with its unit too.
    void progressValuesFit_data() { addLanguageRows(); }
    void progressValuesFit() {
        QFETCH(QString, langFile);
        TAppParams ap;
        InitAppParams(ap, FDir.filePath(u"app"_s));
        TAppStrings strings;
        if (!langFile.isEmpty())
            QVERIFY(strings.LoadFromFile(QDir(langDir()).filePath(langFile)));
        TFormProgress window(ap, strings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::pair<const char16_t*, const char16_t*> values[] = {
            {u"dlblTime", u"00:00:27.48 / 00:01:29"}, {u"dlblSize", u"1023.99 MB"},
            {u"dlblBitrate", u"29763.4 kbits/s"},     {u"dlblSpeed", u"12.5x"},
            {u"dlblElapsedTime", u"00:00:16"},        {u"dlblTimeLeft", u"00:00:01"},
            {u"dlblBatchTimeLeft", u"00:00:01"},
        };
        for (const auto& [name, value] : values) {
            auto* label = window.findChild<QLabel*>(QString::fromUtf16(name));
            QVERIFY(label);
            label->setText(QString::fromUtf16(value));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QStringList cut = cutTexts(&window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
    }

    // A summary longer than the room beside the title (an output folder deep down) is shown
    // shortened, whole in the bar's hint, and leaves the column its width.
    void longSummaryKeepsTheColumnWidth() {
        TFitFixture f({});
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        TSettingsPanel* panel = f.window->settingsPanel();
        auto* scroll = panel->findChild<QScrollArea*>(u"sbSettings"_s);
        TCollapsiblePanel* output = panel->panel(u"fpOutput"_s);
        QVERIFY(scroll && output);
        QString folder = u"/srv"_s;
        for (int i = 0; i < 8; ++i)
            folder += u"/a rather long folder name %1"_s.arg(i);
        QVERIFY(f.state.setItemIndex(ControlNames::cbOutDirMode, 4));
        f.state.setText(ControlNames::cbOutDir, folder);
        panel->refreshFromState();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(output->summary(), folder);
        const QString shown = output->shownSummary();
        QVERIFY2(shown.contains(QChar(0x2026)) && shown.size() < folder.size(), qPrintable(shown));
        QVERIFY(shown.startsWith(u"/srv/"_s));
        QVERIFY(shown.endsWith(u"name 7"_s));
        auto* bar = output->findChild<QAbstractButton*>(u"fpOutput_Title"_s);
        QVERIFY(bar);
        QCOMPARE(bar->toolTip(), folder);
        QCOMPARE(panel->width(), TSettingsPanel::ExpandedWidth);
        QVERIFY(scroll->widget()->minimumSizeHint().width() <= scroll->viewport()->width());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        const auto* summary = output->findChild<QLabel*>(u"fpOutput_Summary"_s);
        QVERIFY(summary->geometry().left() > output->titleTextRight());

        // A wider column shows more of it; a short one again shows whole, without a hint.
        f.window->splitter()->setSizes({500, 540});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTRY_VERIFY(output->shownSummary().size() > shown.size());
        f.state.setText(ControlNames::cbOutDir, u"/srv/out"_s);
        panel->refreshFromState();
        QCOMPARE(output->shownSummary(), u"/srv/out"_s);
        QVERIFY(bar->toolTip().isEmpty());
    }
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
