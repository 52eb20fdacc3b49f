/*
 * Builds the tools information window on parameters set up in a temporary directory, has it fill
 * in its report, then checks the text and the memo that shows it. The expected ELF binary types
 * tie the test to a system such as Linux.
 */
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "gui/windows/FormToolsInfo.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// The tools information window lists the real tools found on this machine.
class TestFormToolsInfo : public QObject {
    Q_OBJECT

private slots:
    void listsTheRealTools();
};

void TestFormToolsInfo::listsTheRealTools() {
    // Declared first so that the directory outlives the parameters and the window, as locals are
    // destroyed in reverse order.
    QTemporaryDir dir;
    TAppParams ap;
    InitAppParams(ap, dir.path());
    TFormToolsInfo window(ap, TAppStrings::english());
    QCOMPARE(window.windowTitle(), u"Tools info"_qs);
    window.showToolsInfo();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString text = window.text();
    QVERIFY(text.startsWith(u"FFmpeg\n        File name: "_qs));
    QVERIFY(text.contains(u"\nFFprobe\n        File name: "_qs));
    QVERIFY(text.contains(u"\nMediaInfo\n        File name: "_qs));
    QVERIFY(text.contains(u"      Binary type: 64-bit Executable / ELF64 / "_qs) ||
            text.contains(u"Binary type: 32-bit Executable / ELF32 / "_qs));
    QVERIFY(text.contains(u"\nFFMPEG LIBRARIES\n"_qs));
    QVERIFY(text.contains(u"libavformat"_qs));
    QVERIFY(!ap.ffmpeg.isEmpty());
    auto* memo = window.findChild<QPlainTextEdit*>(u"me"_qs);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Ctrl+A selects the whole text.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    // selectedText() marks line ends with U+2029 where toPlainText() has a newline, so the lengths
    // are compared and not the strings.
    QCOMPARE(memo->textCursor().selectedText().size(), memo->toPlainText().size());
}

QTEST_MAIN(TestFormToolsInfo)
#include "tst_formtoolsinfo.moc"
