/*
 * Drives the file information window with generated clips and compares labels, grids, pages and
 * reports with known values. The clips and the tool settings are set up once in initTestCase and
 * then shared by the test slots, which build their own windows. Most tests load a clip with
 * fill(), which hands the window a finished record through UpdateList and waits for the detail
 * pages and the checksums; value() and pages() then read the widgets by object name. Tests of
 * timing install a part-read hook that counts the background reads or holds one back. The dark
 * flag sits in the shared settings, so a test that sets it must clear it again.
 */
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"
#include "base/core/ToolLocators.h"
#include "base/media/VideoProbe.h"
#include "gui/windows/FormFileInfo.h"
#include "gui/windows/HexView.h"
#include "gui/windows/KindRowDelegate.h"

#include "ReportClips.h"
#include "TestMedia.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

#include <atomic>

// The file information window on real clips: the basic page, the stream choice, the MediaInfo
// and ffprobe pages, the checksums, the hexadecimal view, the text report and the settings.
class TestFormFileInfo : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others and skips them when it fails, so the tests may rely
    // on the clips and the tools.
    void initTestCase();
    void basicInfoOfTwoAudioMp4();
    void choosingTheSecondAudioStream();
    void detailPages();
    void chaptersAndSubtitleColours();
    // Qt Test pairs this slot with the test of the same name by the "_data" suffix and runs that
    // test once for each row.
    void partsArriveInAnyOrder_data();
    void partsArriveInAnyOrder();
    void partsOfAnEarlierFileAreDropped();
    void showFileReadsBesideTheProbe();
    void sameFileKeepsItsPages();
    void changedFileIsReadAgain();
    void checksumsAndCopy();
    void hexViewReadsOnlyTheShownPart();
    void reportHeadings();
    void saveReport();
    void settings_data();
    void settings();
    void colourRules();

private:
    // The stream numbers count from 1 here, while the combo boxes of the window count from 0.
    void fill(TFormFileInfo& window, const QString& file, int audio = 1, int video = 1);
    QString value(TFormFileInfo& window, const char* field);
    static QStringList pages(TFormFileInfo& window);
    // Holds the clips, reports and other files the tests write; the folder is deleted with the
    // test object.
    QTemporaryDir FDir;
    // Shared by the windows of all tests. The colour tests change its DarkStyle for a while.
    TAppParams FAp;
    // Paths of the clips: FMp4 has one video and two audio streams, FMkv has video, audio,
    // subtitles and two chapters, FTwoVideo has two pictures of different size.
    QString FMp4, FMkv, FTwoVideo;
};

void TestFormFileInfo::initTestCase() {
    QVERIFY(FDir.isValid());
    InitAppParams(FAp, FDir.filePath(u"app"_qs));
    // A tool that is not found stops the run here, before it could show up as empty pages in the
    // tests further down.
    QVERIFY(!GetFFmpegExe(FAp).isEmpty());
    QVERIFY(!GetFFprobeExe(FAp).isEmpty());
    QVERIFY(!GetMediaInfoDll(FAp).isEmpty());
    FMp4 = FDir.filePath(u"clip.mp4"_qs);
    FMkv = FDir.filePath(u"chapters.mkv"_qs);
    FTwoVideo = FDir.filePath(u"two video.mkv"_qs);
    QString error;
    QVERIFY2(ReportClips::makeTwoAudioMp4(FMp4, &error), qPrintable(error));
    QVERIFY2(ReportClips::makeChaptersSubtitlesMkv(FMkv, &error), qPrintable(error));
    // Both inputs are mapped by hand because ffmpeg would otherwise pick a single video stream.
    // The sizes differ, so the second stream can be recognized in the report by its 64 x 48.
    QVERIFY2(
        TestMedia::runFFmpeg({u"-f"_qs, u"lavfi"_qs, u"-i"_qs, u"testsrc2=size=96x64:rate=10:duration=1"_qs,
                              u"-f"_qs, u"lavfi"_qs, u"-i"_qs, u"testsrc=size=64x48:rate=10:duration=1"_qs,
                              u"-map"_qs, u"0"_qs, u"-map"_qs, u"1"_qs, u"-c:v"_qs, u"mpeg4"_qs, FTwoVideo},
                             &error),
        qPrintable(error));
}

// Loads a file and returns when the detail pages and the checksums are in place, or fails after 30
// seconds for either. It can be called again on the same window, which then shows the new file.
void TestFormFileInfo::fill(TFormFileInfo& window, const QString& file, int audio, int video) {
    // Both spies exist before UpdateList starts the work, so no signal can slip past them.
    QSignalSpy details(&window, &TFormFileInfo::detailsReady);
    QSignalSpy sums(&window, &TFormFileInfo::checksumsReady);
    window.UpdateList(GetVideoFileInfo(file, FAp.ffmpeg, FAp.MediaInfoDll), audio, video);
    QVERIFY(details.wait(30000));
    // The checksums may arrive during the wait for the details. The count is looked at first,
    // because wait() only accepts a further signal and would run into its timeout.
    QVERIFY(sums.size() > 0 || sums.wait(30000));
}

// The value labels carry a leading "d" in their object name: "lblFPS" looks up "dlblFPS". A wrong
// name yields "<missing>", so a comparison fails with a readable text instead of a null pointer.
QString TestFormFileInfo::value(TFormFileInfo& window, const char* field) {
    auto* label = window.findChild<QLabel*>(u'd' + QString::fromLatin1(field));
    return label ? label->text() : u"<missing>"_qs;
}

void TestFormFileInfo::basicInfoOfTwoAudioMp4() {
    TFormFileInfo window(FAp, TAppStrings::english());
    window.show();
    fill(window, FMp4);
    const qint64 size = QFileInfo(FMp4).size();
    QVERIFY(value(window, "lblFileSize").endsWith(u" bytes)"_qs));
    // Takes the exact byte count out of the label: an ending of "(1 234 567 bytes)" becomes
    // "1234567" and then a number to compare with the size on disk.
    QCOMPARE(value(window, "lblFileSize").section(u'(', 1).remove(u" bytes)"_qs).remove(u' ').toLongLong(),
             size);
    QCOMPARE(value(window, "lblNumberOfVideoStreams"), u"1"_qs);
    QCOMPARE(value(window, "lblNumberOfAudioStreams"), u"2"_qs);
    QVERIFY(value(window, "lblVideoCodec").startsWith(u"AVC"_qs));
    QVERIFY(value(window, "lblVideoCodec").contains(u" (ID: avc1)"_qs));
    QCOMPARE(value(window, "lblResolution"), u"160 x 120"_qs);
    QCOMPARE(value(window, "lblFPS"), u"25.00"_qs);
    QCOMPARE(value(window, "lblSamplingRate"), u"44 100 Hz"_qs);
    QVERIFY(value(window, "lblAudioFrames").startsWith(u"~ "_qs));
    auto* audioNo = window.findChild<QComboBox*>(u"cbAudioStreamNo"_qs);
    auto* videoNo = window.findChild<QComboBox*>(u"cbVideoStreamNo"_qs);
    QCOMPARE(audioNo->count(), 2);
    // A stream box can only be used when it offers a choice: two audio streams enable it, a single
    // video stream leaves it disabled.
    QVERIFY(audioNo->isEnabled());
    QCOMPARE(videoNo->count(), 1);
    QVERIFY(!videoNo->isEnabled());
    // The raw stream lines, split at their second colon and coloured by kind.
    auto* grid = window.findChild<QTableWidget*>(u"ngDataStreams"_qs);
    // One row for each stream of the clip: the video first, then the two audio streams.
    QCOMPARE(grid->rowCount(), 3);
    QVERIFY(grid->item(0, 0)->text().startsWith(u"Stream #0:0"_qs));
    QVERIFY(grid->item(0, 1)->text().startsWith(u"Video: h264"_qs));
    QVERIFY(grid->item(2, 1)->text().startsWith(u"Audio: aac"_qs));
    // The kind colour is stored in the cells themselves for the delegate. One check reads column 1
    // and the other column 0, so both columns must carry it.
    QCOMPARE(grid->item(0, 1)->data(TKindRowDelegate::KindColorRole).value<QColor>(), QColor(u"#FFDDDD"_qs));
    QCOMPARE(grid->item(1, 0)->data(TKindRowDelegate::KindColorRole).value<QColor>(), QColor(u"#D5EADC"_qs));
    auto* fileLink = window.findChild<QLabel*>(u"dlblFileName"_qs);
    QVERIFY(fileLink->text().contains(u">clip.mp4</a>"_qs));
    // The caption names the file and its size.
    QCOMPARE(window.windowTitle(), u"Video file properties   ::   clip.mp4   ::   "_qs +
                                       QString::number(double(size) / 1024.0, 'f', 2) + u" KB"_qs);
}

// Covers both halves of a stream change: the labels follow within the call, the detail pages
// report later through the event loop.
void TestFormFileInfo::choosingTheSecondAudioStream() {
    TFormFileInfo window(FAp, TAppStrings::english());
    fill(window, FMp4);
    // Created after fill(), so it counts only the signal that the new choice causes.
    QSignalSpy details(&window, &TFormFileInfo::detailsReady);
    // Index 1 is the second stream, made with 48 000 Hz. No event loop runs before the next check,
    // so the basic page has to be updated inside this call.
    window.findChild<QComboBox*>(u"cbAudioStreamNo"_qs)->setCurrentIndex(1);
    QCOMPARE(value(window, "lblSamplingRate"), u"48 000 Hz"_qs);
    QCOMPARE(value(window, "lblAudioLanguage").isEmpty(), false);
    // Updating the page must not throw the box back to its first entry.
    QCOMPARE(window.findChild<QComboBox*>(u"cbAudioStreamNo"_qs)->currentIndex(), 1);
    QVERIFY(details.wait(30000));
}

void TestFormFileInfo::detailPages() {
    TFormFileInfo window(FAp, TAppStrings::english());
    fill(window, FMp4);
    const QString text = window.findChild<QPlainTextEdit*>(u"meMediaInfoText"_qs)->toPlainText();
    QVERIFY(text.startsWith(u"General"_qs));
    // The first run of five blanks of every line is gone.
    QVERIFY(text.contains(u"Format                              : MPEG-4"_qs));
    const QString json = window.findChild<QPlainTextEdit*>(u"meMediaInfoJson"_qs)->toPlainText();
    // With exceptions turned off the parser returns a discarded value for bad JSON, which the
    // check can test.
    QVERIFY(!nlohmann::ordered_json::parse(json.toStdString(), nullptr, false).is_discarded());
    QVERIFY(json.contains(u"\"@type\": \"Audio\""_qs));
    QVERIFY(window.findChild<QTextBrowser*>(u"htmlMediaInfo"_qs)->toPlainText().contains(u"Audio 2 / 2"_qs));
    const QString probe = window.findChild<QPlainTextEdit*>(u"meFFprobe"_qs)->toPlainText();
    QVERIFY(probe.startsWith(u"FORMAT\n  FORMAT INFO\n"_qs));
    QVERIFY(probe.contains(u"STREAMS (3) "_qs));
    auto* tree = window.findChild<QTreeWidget*>(u"ngFFprobe"_qs);
    // The hidden column 1 holds the stream type as a number, which the checks below read as text.
    QVERIFY(tree->isColumnHidden(1));
    // This clip has no chapters, so the tree holds just the format and the streams; the Matroska
    // clip adds a third entry.
    QCOMPARE(tree->topLevelItemCount(), 2);
    QVERIFY(tree->topLevelItem(0)->text(0).startsWith(u"FORMAT - mov,mp4"_qs));
    QCOMPARE(tree->topLevelItem(1)->text(0), u"STREAMS (3)"_qs);
    // The tree counts streams from 1, whereas the data stream grid keeps the "#0:0" numbering of
    // ffmpeg.
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), u"Stream 1 - video - h264"_qs);
    QCOMPARE(tree->topLevelItem(1)->child(1)->text(1), u"2"_qs);
    QCOMPARE(tree->topLevelItem(1)->child(1)->child(0)->text(0), u"Info"_qs);
    // The rows below a stream repeat its type: the "Info" row of the audio stream holds "2" like
    // its parent.
    QCOMPARE(tree->topLevelItem(1)->child(1)->child(0)->text(1), u"2"_qs);
    QCOMPARE(tree->topLevelItem(0)->data(0, TKindRowDelegate::KindColorRole).value<QColor>(),
             QColor(u"#FFFACD"_qs));
    // The view buttons switch the MediaInfo page.
    window.findChild<QToolButton*>(u"btnMediaInfoJSON"_qs)->click();
    // A stacked widget is the parent of its pages, so the parent of one page leads to the stack
    // without knowing its name.
    auto* stack = window.findChild<QPlainTextEdit*>(u"meMediaInfoJson"_qs)->parentWidget();
    QCOMPARE(qobject_cast<QStackedWidget*>(stack)->currentWidget()->objectName(), u"meMediaInfoJson"_qs);
    window.findChild<QToolButton*>(u"btnMediaInfoTXT"_qs)->click();
    QCOMPARE(qobject_cast<QStackedWidget*>(stack)->currentWidget()->objectName(), u"meMediaInfoText"_qs);
}

void TestFormFileInfo::chaptersAndSubtitleColours() {
    TFormFileInfo window(FAp, TAppStrings::english());
    fill(window, FMkv);
    auto* tree = window.findChild<QTreeWidget*>(u"ngFFprobe"_qs);
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(2)->text(0), u"CHAPTERS (2)"_qs);
    // Index 2 is the third stream of the clip, behind the video and the audio, hence "Stream 3" in
    // its text.
    QTreeWidgetItem* subtitle = tree->topLevelItem(1)->child(2);
    QCOMPARE(subtitle->text(0), u"Stream 3 - subtitle - subrip"_qs);
    QCOMPARE(subtitle->data(0, TKindRowDelegate::KindColorRole).value<QColor>(), QColor(u"#EBDFEC"_qs));
    auto* grid = window.findChild<QTableWidget*>(u"ngDataStreams"_qs);
    QCOMPARE(grid->item(2, 0)->data(TKindRowDelegate::KindColorRole).value<QColor>(), QColor(u"#EBDFEC"_qs));
    // The flag is set before SetStyleColors, and the file is loaded again afterwards so that the
    // rows are built with the dark colours.
    FAp.DarkStyle = true;
    window.SetStyleColors(u"Carbon"_qs);
    fill(window, FMkv);
    // The row is looked up again through the tree, because loading the file anew may have replaced
    // the items; the earlier subtitle pointer must not be used here.
    QCOMPARE(tree->topLevelItem(1)->child(2)->data(0, TKindRowDelegate::KindColorRole).value<QColor>(),
             QColor(u"#452B4A"_qs));
    QCOMPARE(tree->topLevelItem(2)->data(0, TKindRowDelegate::KindColorRole).value<QColor>(),
             QColor(u"#2C3749"_qs));
    // Later tests expect the light colours from the same settings.
    FAp.DarkStyle = false;
}

// The filled detail pages as text: the three MediaInfo views, the ffprobe report and every row
// of the ffprobe tree with its type and colour.
QStringList TestFormFileInfo::pages(TFormFileInfo& window) {
    // The order of these four texts is fixed: partsArriveInAnyOrder reads entry 0 as the MediaInfo
    // text and entry 3 as the ffprobe report. The tree rows follow behind them.
    QStringList out{window.findChild<QPlainTextEdit*>(u"meMediaInfoText"_qs)->toPlainText(),
                    window.findChild<QPlainTextEdit*>(u"meMediaInfoJson"_qs)->toPlainText(),
                    window.findChild<QTextBrowser*>(u"htmlMediaInfo"_qs)->toPlainText(),
                    window.findChild<QPlainTextEdit*>(u"meFFprobe"_qs)->toPlainText()};
    auto* tree = window.findChild<QTreeWidget*>(u"ngFFprobe"_qs);
    // A std::function, because the lambda has to call itself by name to walk down the tree.
    std::function<void(QTreeWidgetItem*, int)> rows = [&](QTreeWidgetItem* item, int depth) {
        // One line for each row: a blank for each level, then title, type, colour and 1 or 0 for
        // expanded. The "Info" row of an audio stream lies two levels down and starts with "
        // Info|2|". A row without a colour gives "#000000".
        out << QString(depth, u' ') + item->text(0) + u'|' + item->text(1) + u'|' +
                   item->data(0, TKindRowDelegate::KindColorRole).value<QColor>().name() + u'|' +
                   QString::number(item->isExpanded());
        for (int i = 0; i < item->childCount(); ++i)
            rows(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rows(tree->topLevelItem(i), 0);
    return out;
}

// Each row names the part that is held back. The enum is passed as an int, which Qt Test can store
// without registering a type.
void TestFormFileInfo::partsArriveInAnyOrder_data() {
    QTest::addColumn<int>("heldBack");
    QTest::newRow("MediaInfo first, ffprobe last") << int(TFormFileInfo::TDetailPart::FFprobe);
    QTest::newRow("ffprobe first, MediaInfo last") << int(TFormFileInfo::TDetailPart::MediaInfo);
}

// Fills a reference window in the normal way, then a second one with a forced order of arrival,
// and expects the same pages from both.
void TestFormFileInfo::partsArriveInAnyOrder() {
    QFETCH(int, heldBack);
    // The record is read up front, so UpdateList below has it at hand and only the detail parts
    // are still to come.
    const TVideoFileInfo info = GetVideoFileInfo(FMkv, FAp.ffmpeg, FAp.MediaInfoDll);
    TFormFileInfo reference(FAp, TAppStrings::english());
    fill(reference, FMkv);
    const QStringList expected = pages(reference);
    QVERIFY(expected.at(0).startsWith(u"General"_qs));
    QVERIFY(expected.at(3).contains(u"CHAPTERS (2) "_qs));

    // One part is read and then kept back until the other one has filled its page.
    TFormFileInfo window(FAp, TAppStrings::english());
    window.show();
    // It starts without a permit, so the held part blocks until the other one has arrived. The
    // limit of 30 seconds keeps a failing run from hanging.
    QSemaphore release;
    window.setPartReadHook([&release, heldBack](TFormFileInfo::TDetailPart part, const QString&) {
        if (int(part) == heldBack)
            release.tryAcquire(1, 30000);
    });
    QStringList order;
    bool readingAfterFirst = false;
    // Runs for each part that has filled its page. The first arrival notes whether the window
    // still counts as reading and frees the held part; the permit of the second arrival is left
    // over.
    const auto arrived = [&](const QString& name) {
        order << name;
        if (order.size() == 1)
            readingAfterFirst = window.isReading();
        release.release();
    };
    // The order is taken from the signals and not from the hook, since the hook runs before the
    // page is filled.
    connect(&window, &TFormFileInfo::mediaInfoReady, this, [&] { arrived(u"MediaInfo"_qs); });
    connect(&window, &TFormFileInfo::probeReady, this, [&] { arrived(u"ffprobe"_qs); });
    QSignalSpy details(&window, &TFormFileInfo::detailsReady);
    window.UpdateList(info, 1, 1);
    // While the parts are read the window shows the file's record and the MediaInfo text of it.
    QCOMPARE(value(window, "lblNumberOfAudioStreams"), u"1"_qs);
    QVERIFY(window.isReading());
    QVERIFY(details.wait(30000));
    // Two parts, but a single detailsReady once both are in.
    QCOMPARE(details.size(), 1);
    const bool probeLast = heldBack == int(TFormFileInfo::TDetailPart::FFprobe);
    const QStringList expectedOrder =
        probeLast ? QStringList{u"MediaInfo"_qs, u"ffprobe"_qs} : QStringList{u"ffprobe"_qs, u"MediaInfo"_qs};
    QCOMPARE(order, expectedOrder);
    // One finished part must not end the reading state while the other is outstanding.
    QVERIFY(readingAfterFirst);
    const QStringList shown = pages(window);
    // The sizes are compared first, because the loop uses the same index in both lists.
    QCOMPARE(shown.size(), expected.size());
    for (qsizetype i = 0; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), expected.at(i));
}

// Starts a second file while the first one is still being read, then lets the late ffprobe result
// come back. It must not reach the pages, nor raise a signal.
void TestFormFileInfo::partsOfAnEarlierFileAreDropped() {
    // The ffprobe part of the first file comes back only after the second file is shown.
    TFormFileInfo window(FAp, TAppStrings::english());
    QSemaphore release;
    // Atomic, because the reading thread sets it and the test thread polls it.
    std::atomic<bool> staleReturned{false};
    // The path is copied into the hook, which runs on a reading thread. Only the ffprobe part of
    // this first file waits; the parts of the second file pass straight through.
    window.setPartReadHook([&, first = FMp4](TFormFileInfo::TDetailPart part, const QString& file) {
        if (part == TFormFileInfo::TDetailPart::FFprobe && file == first) {
            release.tryAcquire(1, 30000);
            staleReturned = true;
        }
    });
    QSignalSpy details(&window, &TFormFileInfo::detailsReady);
    QSignalSpy probes(&window, &TFormFileInfo::probeReady);
    window.UpdateList(GetVideoFileInfo(FMp4, FAp.ffmpeg, FAp.MediaInfoDll), 1, 1);
    window.UpdateList(GetVideoFileInfo(FMkv, FAp.ffmpeg, FAp.MediaInfoDll), 1, 1);
    QVERIFY(details.wait(30000));
    // The one probe signal so far belongs to the second file, as the first file's part is still
    // held.
    QCOMPARE(probes.size(), 1);
    release.release();
    // The flag is set before the hook returns, so at this point the late result still has to
    // travel back to the window.
    QTRY_VERIFY_WITH_TIMEOUT(staleReturned, 30000);
    QTest::qWait(200); // room for the stale part to come back to this thread
    QCOMPARE(probes.size(), 1);
    QCOMPARE(details.size(), 1);
    const QString probe = window.findChild<QPlainTextEdit*>(u"meFFprobe"_qs)->toPlainText();
    QVERIFY(probe.contains(u"filename="_qs + FMkv));
    QVERIFY(!probe.contains(FMp4));
    // Three top entries mean format, streams and chapters, which only the Matroska clip has; the
    // MP4 clip would give two.
    QCOMPARE(window.findChild<QTreeWidget*>(u"ngFFprobe"_qs)->topLevelItemCount(), 3);
    // Lets the checksums finish before the window goes away. The reading state is asked first,
    // since a signal that has already gone out would not come again.
    QVERIFY(!window.isReading() || QSignalSpy(&window, &TFormFileInfo::checksumsReady).wait(30000));
}

// ShowFile gets only a path and reads the record itself, beside the detail parts. The outcome has
// to match a window that was given the finished record.
void TestFormFileInfo::showFileReadsBesideTheProbe() {
    TFormFileInfo reference(FAp, TAppStrings::english());
    fill(reference, FMkv);
    TFormFileInfo window(FAp, TAppStrings::english());
    window.show();
    QSignalSpy details(&window, &TFormFileInfo::detailsReady);
    QSignalSpy sums(&window, &TFormFileInfo::checksumsReady);
    window.ShowFile(FMkv);
    // The detail parts are under way before the record is back.
    QVERIFY(window.isReading());
    // shownFile() stays empty until the record is back, so it serves below as the sign that the
    // basic page is filled.
    QVERIFY(window.shownFile().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(window.shownFile(), FMkv, 30000);
    // Polling for the record runs the event loop, so the details may have arrived already; hence
    // the count before the wait. The checksums are treated the same way.
    QVERIFY(details.size() > 0 || details.wait(30000));
    QVERIFY(sums.size() > 0 || sums.wait(30000));
    // Even with the record arriving separately, the details are reported just once.
    QCOMPARE(details.size(), 1);
    QCOMPARE(pages(window), pages(reference));
    QCOMPARE(value(window, "lblNumberOfAudioStreams"), value(reference, "lblNumberOfAudioStreams"));
    QCOMPARE(value(window, "lblVideoCodec"), value(reference, "lblVideoCodec"));
    QCOMPARE(value(window, "lblMD5"), value(reference, "lblMD5"));
    QVERIFY(!value(window, "lblMD5").isEmpty());
    QCOMPARE(window.GetInfoAsText(), reference.GetInfoAsText());

    // Another file: nothing of the first one stands while it is read.
    details.clear();
    window.ShowFile(FMp4);
    QVERIFY(window.shownFile().isEmpty());
    // The old content must be gone as soon as ShowFile returns, before any event is handled.
    QCOMPARE(window.findChild<QComboBox*>(u"cbAudioStreamNo"_qs)->count(), 0);
    QVERIFY(window.findChild<QPlainTextEdit*>(u"meFFprobe"_qs)->toPlainText().isEmpty());
    QVERIFY(value(window, "lblMD5").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(window.shownFile(), FMp4, 30000);
    QVERIFY(details.size() > 0 || details.wait(30000));
    QCOMPARE(window.findChild<QComboBox*>(u"cbAudioStreamNo"_qs)->count(), 2);
    QVERIFY(window.findChild<QPlainTextEdit*>(u"meFFprobe"_qs)->toPlainText().contains(u"STREAMS (3) "_qs));
}

void TestFormFileInfo::sameFileKeepsItsPages() {
    // Another stream, or the same file shown again, keeps what was read of the unchanged file.
    TFormFileInfo window(FAp, TAppStrings::english());
    // Counts the background reads. One load makes two of them, MediaInfo and ffprobe, and they may
    // run on different threads, hence the atomic.
    std::atomic<int> reads{0};
    window.setPartReadHook([&reads](TFormFileInfo::TDetailPart, const QString&) { ++reads; });
    fill(window, FMp4);
    QCOMPARE(reads.load(), 2);
    const QStringList before = pages(window);
    const QString md5 = value(window, "lblMD5");
    QSignalSpy details(&window, &TFormFileInfo::detailsReady);
    QSignalSpy sums(&window, &TFormFileInfo::checksumsReady);
    window.findChild<QComboBox*>(u"cbAudioStreamNo"_qs)->setCurrentIndex(1);
    QCOMPARE(value(window, "lblSamplingRate"), u"48 000 Hz"_qs);
    // detailsReady is sent even when the pages are kept, so callers can wait for it in either
    // case.
    QVERIFY(details.wait(30000));
    QVERIFY(sums.size() > 0 || sums.wait(30000));
    window.ShowFile(FMp4);
    // For an unchanged file ShowFile fills the basic page within the call and goes back to the
    // first audio stream: index 0 and 44 100 Hz.
    QCOMPARE(window.findChild<QComboBox*>(u"cbAudioStreamNo"_qs)->currentIndex(), 0);
    QCOMPARE(value(window, "lblSamplingRate"), u"44 100 Hz"_qs);
    QVERIFY(details.wait(30000));
    // Still the two reads of the first load, after a stream change and a second ShowFile.
    QCOMPARE(reads.load(), 2);
    QCOMPARE(pages(window), before);
    QCOMPARE(value(window, "lblMD5"), md5);
    // A new colour scheme reads the pages again, in its colours.
    FAp.DarkStyle = true;
    window.SetStyleColors(u"Carbon"_qs);
    fill(window, FMp4);
    FAp.DarkStyle = false;
    // Two reads from the first load and two more for the new colours. The file is unchanged, so
    // the colour scheme alone makes the kept pages unusable.
    QCOMPARE(reads.load(), 4);
    QCOMPARE(window.findChild<QTreeWidget*>(u"ngFFprobe"_qs)
                 ->topLevelItem(0)
                 ->data(0, TKindRowDelegate::KindColorRole)
                 .value<QColor>(),
             QColor(u"#49432C"_qs));
}

// Swaps the content behind a path that is already shown. The kept pages belong to the old content,
// so the next stream choice has to notice the change.
void TestFormFileInfo::changedFileIsReadAgain() {
    // The neutral extension suits both containers, since the tools recognize them by content.
    const QString file = FDir.filePath(u"changing.media"_qs);
    // QFile::copy does not overwrite, so the target has to be removed before each copy.
    QFile::remove(file);
    QVERIFY(QFile::copy(FMp4, file));
    TFormFileInfo window(FAp, TAppStrings::english());
    fill(window, file);
    QVERIFY(
        window.findChild<QPlainTextEdit*>(u"meFFprobe"_qs)->toPlainText().contains(u"format_name=mov"_qs));
    // Now another clip under the same name: choosing a stream probes it again, off this thread.
    QVERIFY(QFile::remove(file));
    QVERIFY(QFile::copy(FMkv, file));
    QSignalSpy details(&window, &TFormFileInfo::detailsReady);
    // The box still lists the two audio streams of the MP4 clip. The new file has only one, so the
    // choice of the second cannot stand, and the count below drops to 1.
    window.findChild<QComboBox*>(u"cbAudioStreamNo"_qs)->setCurrentIndex(1);
    QVERIFY(details.wait(30000));
    QVERIFY(window.findChild<QPlainTextEdit*>(u"meFFprobe"_qs)
                ->toPlainText()
                .contains(u"format_name=matroska"_qs));
    QCOMPARE(window.findChild<QTreeWidget*>(u"ngFFprobe"_qs)->topLevelItemCount(), 3);
    QCOMPARE(window.findChild<QComboBox*>(u"cbAudioStreamNo"_qs)->count(), 1);
    QVERIFY(window.GetInfoAsText().contains(u"matroska"_qs));
}

void TestFormFileInfo::checksumsAndCopy() {
    TFormFileInfo window(FAp, TAppStrings::english());
    fill(window, FMp4);
    // md5sum prints the 32 digits first and the file name behind them. An outside tool gives a
    // value that does not depend on the window's own code.
    const QString md5 = QString::fromLatin1(TestMedia::runAndCapture(u"md5sum"_qs, {FMp4}).left(32));
    auto* md5Label = window.findChild<QLabel*>(u"dlblMD5"_qs);
    QCOMPARE(md5Label->text().remove(u' '), md5);
    // The 32 digits stand in eight groups of four, which takes seven blanks: 39 characters.
    QCOMPARE(md5Label->text().size(), 32 + 7);
    auto* crc = window.findChild<QLabel*>(u"dlblCRC32"_qs);
    // The eight digits of the CRC32 are shown in pairs, with leading zeros kept.
    QVERIFY(QRegularExpression(u"^[0-9a-f]{2} [0-9a-f]{2} [0-9a-f]{2} [0-9a-f]{2}$"_qs)
                .match(crc->text())
                .hasMatch());
    // A double click copies the checksum without the blanks that only serve reading.
    QTest::mouseDClick(md5Label, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), md5);
    // The long checksum lines do not force the window wider than a small screen.
    QVERIFY(!window.findChild<QLabel*>(u"dlblSHA256"_qs)->text().isEmpty());
    QVERIFY2(window.minimumSizeHint().width() <= 1024,
             qPrintable(QString::number(window.minimumSizeHint().width())));
}

void TestFormFileInfo::hexViewReadsOnlyTheShownPart() {
    // A sparse file of 64 MB: the view covers all of it and reads only the rows on screen.
    const QString big = FDir.filePath(u"big.bin"_qs);
    {
        // The file object lives in its own block, so it is closed before the view opens the same
        // file. Seven bytes are written and resize() extends the file to the full length.
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("VIDARRO");
        QVERIFY(f.resize(64 * 1024 * 1024));
    }
    THexView view;
    view.resize(600, 300);
    view.setFileName(big);
    view.show();
    // The view reads when it paints, so it has to be on screen, and repaint() below paints at once
    // instead of on the next event.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    QCOMPARE(view.fileSize(), qint64(64) * 1024 * 1024);
    QVERIFY(view.lastReadBytes() > 0);
    // 64 rows are a generous limit for a view 300 pixels high, and still a tiny part of the 64 MB.
    QVERIFY(view.lastReadBytes() <= 64 * THexView::BytesPerRow);
    QSignalSpy offsets(&view, &THexView::currentOffsetChanged);
    view.setCurrentOffset(0x10000);
    // One move of the cursor sends one signal.
    QCOMPARE(offsets.size(), 1);
    QCOMPARE(HexOffsetText(0x10000), u"$10000  /  65 536"_qs);
    // The hexadecimal part is padded to four digits and grows when needed: 26 gives $001A, while
    // 65536 takes five digits and gives $10000.
    QCOMPARE(HexOffsetText(26), u"$001A  /  26"_qs);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Right);
    // The right arrow moves on by one byte, from 0x10000 to 0x10001.
    QCOMPARE(view.currentOffset(), 0x10001);
}

void TestFormFileInfo::reportHeadings() {
    TFormFileInfo window(FAp, TAppStrings::english());
    // The provider supplies the text that closes the report; a fixed text makes the last line
    // predictable.
    window.setToolsInfoProvider([] { return u"TOOLS TEXT"_qs; });
    fill(window, FMp4);
    // Splitting at "\r\n" also checks the line ends: a report with bare line feeds would stay in
    // one piece and fail the next checks.
    const QStringList lines = window.GetInfoAsText().split(u"\r\n"_qs);
    QCOMPARE(lines.at(0), u"Vidarro - Video file information report"_qs);
    QCOMPARE(lines.at(2), QString());
    QCOMPARE(lines.at(3), u"File: "_qs + FMp4);
    const QString S(71, u'-');
    QVERIFY(lines.contains(u"VIDEO STREAM"_qs));
    // A heading gets a number only when there are several streams of its kind: the single video
    // has none, the two audio streams have 1 and 2.
    QVERIFY(!lines.contains(u"VIDEO STREAM 1"_qs));
    const qsizetype audio1 = lines.indexOf(u"AUDIO STREAM 1"_qs);
    // Must be above 0, as the separator line is read from the index before it.
    QVERIFY(audio1 > 0);
    QCOMPARE(lines.at(audio1 - 1), S);
    QVERIFY(lines.at(audio1 + 1).startsWith(u"Audio codec: AAC"_qs));
    QVERIFY(lines.contains(u"AUDIO STREAM 2"_qs));
    QVERIFY(lines.contains(u"Resolution: 160 x 120"_qs));
    // Only the start of the line is checked, as the number behind the "~" depends on the encoded
    // clip.
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                        [](const QString& l) { return l.startsWith(u"Frames:~ "_qs); }));
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                        [](const QString& l) { return l.startsWith(u"Samples:~ "_qs); }));
    QVERIFY(lines.contains(u"DATA STREAMS:   (FFmpeg)"_qs));
    // The rows of the data streams are counted from 1, although the ffmpeg text in the same row
    // starts at #0:0.
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                        [](const QString& l) { return l.startsWith(u"   1: Stream #0:0"_qs); }));
    QVERIFY(lines.contains(u"MediaInfo"_qs));
    QVERIFY(lines.contains(u"FFprobe"_qs));
    QCOMPARE(lines.last(), u"TOOLS TEXT"_qs);
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                        [](const QString& l) { return l.startsWith(u"MD5: "_qs); }));
    // Two video streams: both headings numbered.
    fill(window, FTwoVideo);
    const QStringList two = window.GetInfoAsText().split(u"\r\n"_qs);
    QVERIFY(two.contains(u"VIDEO STREAM 1"_qs));
    QVERIFY(two.contains(u"VIDEO STREAM 2"_qs));
    // The window was filled with video stream 1, yet the size of the second one is there: the
    // report covers all streams and not just the chosen one.
    QVERIFY(two.contains(u"Resolution: 64 x 48"_qs));
}

void TestFormFileInfo::saveReport() {
    TFormFileInfo window(FAp, TAppStrings::english());
    window.setToolsInfoProvider([] { return u"T"_qs; });
    fill(window, FMp4);
    // The ending is added to the full name, extension included, so clip.mp4 proposes
    // clip.mp4_info.txt in the same folder.
    QCOMPARE(window.proposedReportName(), FMp4 + u"_info.txt"_qs);
    const QString target = FDir.filePath(u"report.txt"_qs);
    QVERIFY(window.saveReport(target).ok());
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is read without text conversion, so the UTF-8 byte order mark and the "\r\n" are
    // compared as they stand on disk.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "Vidarro - Video file information report\r\n"));
    // Missing folders are not created: saving fails, and the message has to name the path.
    const TWriteResult failed = window.saveReport(FDir.filePath(u"no/such/folder/r.txt"_qs));
    QVERIFY(!failed.ok());
    QVERIFY(failed.message().contains(u"no/such/folder/r.txt"_qs));
}

void TestFormFileInfo::settings_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("tabIndex");
    QTest::addColumn<QString>("checkedButton");
    // The names are matched without regard to case: "hex" finds the tab saved as "HEX", "json" the
    // button JSON.
    QTest::newRow("hex, json") << u"hex"_qs << u"json"_qs << 3 << u"btnMediaInfoJSON"_qs;
    QTest::newRow("ffprobe, txt") << u"FFprobe"_qs << u"TXT"_qs << 2 << u"btnMediaInfoTXT"_qs;
    // Unknown names lead to the first tab and the HTML view.
    QTest::newRow("unknown tab, unknown view") << u"Details"_qs << u"PDF"_qs << 0 << u"btnMediaInfoHTML"_qs;
}

void TestFormFileInfo::settings() {
    QFETCH(QString, tab);
    QFETCH(QString, view);
    QFETCH(int, tabIndex);
    QFETCH(QString, checkedButton);
    TQepMemIniFile ini(FDir.filePath(u"settings.ini"_qs));
    ini.WriteInteger(u"FileInfo"_qs, u"Width"_qs, 777);
    ini.WriteInteger(u"FileInfo"_qs, u"Height"_qs, 555);
    ini.WriteString(u"FileInfo"_qs, u"ActiveTab"_qs, tab);
    ini.WriteString(u"FileInfo"_qs, u"MediaInfoTab"_qs, view);
    TFormFileInfo window(FAp, TAppStrings::english());
    window.LoadSettingsFromIni(ini);
    QCOMPARE(window.size(), QSize(777, 555));
    QCOMPARE(window.findChild<QTabWidget*>()->currentIndex(), tabIndex);
    QVERIFY(window.findChild<QToolButton*>(checkedButton)->isChecked());
    TQepMemIniFile out(FDir.filePath(u"out.ini"_qs));
    window.SaveSettingsToIni(out);
    // In the order of the tabs, so tabIndex picks the name that must be saved. Loading "hex" and
    // saving gives "HEX", the proper spelling.
    static const char* const names[] = {"Basic", "MediaInfo", "FFprobe", "HEX"};
    QCOMPARE(out.ReadString(u"FileInfo"_qs, u"ActiveTab"_qs, QString()),
             QString::fromLatin1(names[tabIndex]));
    QCOMPARE(out.ReadInteger(u"FileInfo"_qs, u"Width"_qs, 0), 777);
    // The saved view is the end of the button's name: "btnMediaInfoJSON" gives "JSON".
    QCOMPARE(out.ReadString(u"FileInfo"_qs, u"MediaInfoTab"_qs, QString()),
             checkedButton.mid(QStringLiteral("btnMediaInfo").size()));
}

void TestFormFileInfo::colourRules() {
    // Selection: hue kept, saturation + 20, lightness - 16 (light) or + 10 (dark).
    const QColor audio(u"#D5EADC"_qs);
    const QColor light = TKindRowDelegate::selectedColor(audio, false).toHsl();
    const QColor base = audio.toHsl();
    // One degree of play, since the colour passes through whole RGB steps and back.
    QVERIFY(qAbs(light.hslHue() - base.hslHue()) <= 1);
    // #D5EADC has a lightness of 88, so 72 is expected. The saturation below goes from 33 to 53
    // and is capped at 100.
    QVERIFY(qAbs(light.lightnessF() * 100 - (std::round(base.lightnessF() * 100) - 16)) < 1.0);
    QVERIFY(qAbs(light.hslSaturationF() * 100 -
                 std::min(100.0, std::round(double(base.hslSaturationF()) * 100) + 20)) < 1.0);
    const QColor dark = TKindRowDelegate::selectedColor(QColor(u"#2D4834"_qs), true).toHsl();
    // #2D4834 has a lightness of 23 and has to come out at 33.
    QVERIFY(qAbs(dark.lightnessF() * 100 -
                 (std::round(QColor(u"#2D4834"_qs).toHsl().lightnessF() * 100) + 10)) < 1.0);
    // Grid lines: every component reduced by 15 % (light) or 22 % (dark), integer arithmetic.
    QCOMPARE(TKindRowDelegate::gridLineColor(QColor(255, 221, 221), false), QColor(217, 188, 188));
    // The same at 22 %: 71 loses 15 and becomes 56, 46 loses 10 and becomes 36.
    QCOMPARE(TKindRowDelegate::gridLineColor(QColor(71, 46, 46), true), QColor(56, 36, 36));
}

// Creates the QApplication that the widgets need. The moc file is included below because the class
// with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestFormFileInfo)
#include "tst_formfileinfo.moc"
