/*
 * Opens modal yes/no boxes and answers them from a timer, checking the button texts, the default
 * button and the returned answer. Asking blocks until the box is answered, so the helper must be
 * armed before the question; it then runs inside the box's own event loop, records what it sees
 * and clicks. The same helper serves a box made directly and one raised through the conversion
 * controller.
 */
#include "MainWindowObjects.h"
#include "gui/convert/ConvertController.h"
#include "gui/windows/QuestionBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Once the question box is up: reports its button texts, then answers with `answer`.
void answerWhenShown(QStringList* seen, QMessageBox::StandardButton answer) {
    // A zero timer fires once an event loop runs, which here is the modal loop of the box. If no
    // message box is active yet, the helper arms itself again.
    QTimer::singleShot(0, [seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerWhenShown(seen, answer);
            return;
        }
        *seen = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text(),
                 static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::Yes)
                     ? u"yes"_s
                     : u"no"_s};
        // The click ends the modal loop, so the list behind the pointer is filled by the time the
        // asking call returns.
        box->button(answer)->click();
    });
}

} // namespace

// The program's yes/no questions speak the program's language on their buttons too.
class TestQuestionBox : public QObject {
    Q_OBJECT
private slots:
    void buttonsAndAnswer_data() {
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::addColumn<bool>("yesByDefault");
        QTest::addColumn<int>("answer");
        QTest::newRow("English, no by default, answered yes")
            << u"Yes"_s << u"No"_s << false << int(QMessageBox::Yes);
        QTest::newRow("German, yes by default, answered no")
            << u"Ja"_s << u"Nein"_s << true << int(QMessageBox::No);
        QTest::newRow("French, answered yes") << u"Oui"_s << u"Non"_s << false << int(QMessageBox::Yes);
    }
    void buttonsAndAnswer() {
        QFETCH(QString, yes);
        QFETCH(QString, no);
        QFETCH(bool, yesByDefault);
        QFETCH(int, answer);
        TAppStrings strings;
        strings.setText(u"Main.Yes"_s, yes);
        strings.setText(u"Main.No"_s, no);
        TQuestionBox box(strings, u"Vidarro"_s, u"Delete it?"_s, yesByDefault);
        QStringList seen;
        answerWhenShown(&seen, QMessageBox::StandardButton(answer));
        QCOMPARE(box.ask(), answer == QMessageBox::Yes);
        QCOMPARE(seen, (QStringList{yes, no, yesByDefault ? u"yes"_s : u"no"_s}));
        QCOMPARE(box.windowTitle(), u"Vidarro"_s);
        QCOMPARE(box.text(), u"Delete it?"_s);
    }

    // The conversion's question (whether to delete a stopped run's partial file) is such a box,
    // in the language active when it is asked, with "No" as the safe default.
    void conversionQuestion() {
        TMainWindowObjects o;
        // The window is built before the German texts are set, so the test fails if the button
        // texts are fixed at construction.
        o.window = std::make_unique<TFormMain>(o.ap, o.strings, o.state, o.list);
        TConvertController* conv = o.window->conversion();
        QVERIFY(conv);
        o.strings.setText(u"Main.Yes"_s, u"Ja"_s);
        o.strings.setText(u"Main.No"_s, u"Nein"_s);
        QStringList seen;
        answerWhenShown(&seen, QMessageBox::Yes);
        QVERIFY(conv->dialogs.Ask(u"Delete the partial file?"_s));
        // The third entry is the default button: "no", although the question was answered with
        // yes.
        QCOMPARE(seen, (QStringList{u"Ja"_s, u"Nein"_s, u"no"_s}));
    }
};

QTEST_MAIN(TestQuestionBox)
#include "tst_questionbox.moc"
