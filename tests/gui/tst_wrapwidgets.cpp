// The widgets that let a longer language's texts take more lines or rows: a wide enough check box
// or label looks and measures as a plain one, a narrower one wraps at word breaks and asks for
// the height of its lines; the row layout keeps its rows, breaks and trailing group.
#include "gui/widgets/WrapCheckBox.h"
#include "gui/widgets/WrapLabel.h"
#include "gui/widgets/WrapRowLayout.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"Number of frames to look ahead for the rate control of the encoder"_s;

QImage look(QWidget& w, int width) {
    w.resize(width, w.heightForWidth(width) > 0 ? w.heightForWidth(width) : w.sizeHint().height());
    return w.grab().toImage();
}

} // namespace

class TestWrapWidgets : public QObject {
    Q_OBJECT
private slots:
    void checkBoxWideAsPlain() {
        TWrapCheckBox wrap(kCaption);
        QCheckBox plain(kCaption);
        QCOMPARE(wrap.sizeHint(), plain.sizeHint());
        QCOMPARE(wrap.heightForWidth(plain.sizeHint().width()), plain.sizeHint().height());
        QCOMPARE(wrap.wrappedText(plain.sizeHint().width()), kCaption);
        // Pixel for pixel the plain check box, checked or not.
        for (const bool checked : {false, true}) {
            wrap.setChecked(checked);
            plain.setChecked(checked);
            QCOMPARE(look(wrap, plain.sizeHint().width()), look(plain, plain.sizeHint().width()));
        }
    }

    void checkBoxNarrowWraps_data() {
        QTest::addColumn<int>("share"); // percent of the one-line width
        QTest::newRow("three quarters") << 75;
        QTest::newRow("half") << 50;
        QTest::newRow("a third") << 33;
        QTest::newRow("smallest") << 0;
    }
    void checkBoxNarrowWraps() {
        QFETCH(int, share);
        TWrapCheckBox box(kCaption);
        const int oneLine = box.sizeHint().width();
        const int width = std::max(box.minimumSizeHint().width(), oneLine * share / 100);
        QVERIFY(box.minimumSizeHint().width() < oneLine / 3);
        const QString wrapped = box.wrappedText(width);
        const QStringList lines = wrapped.split(u'\n');
        QVERIFY2(lines.size() >= 2, qPrintable(wrapped));
        // The same words in the same order, each line one a plain check box of that width shows
        // whole.
        QCOMPARE(lines.join(u' '), kCaption);
        for (const QString& line : lines)
            QVERIFY2(QCheckBox(line).sizeHint().width() <= width, qPrintable(line));
        // Asks for the height of its lines; fewer lines at a greater width.
        QVERIFY(box.heightForWidth(width) >= lines.size() * box.fontMetrics().lineSpacing());
        QVERIFY(box.heightForWidth(width) > box.sizeHint().height());
        if (share > 0)
            QVERIFY(box.wrappedText(box.minimumSizeHint().width()).count(u'\n') >= wrapped.count(u'\n'));
        // A click on the last line toggles it, as a click on a plain box's caption does.
        box.resize(width, box.heightForWidth(width));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy toggled(&box, &QCheckBox::toggled);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(width / 2, box.height() - 3));
        QCOMPARE(toggled.size(), 1);
        QVERIFY(box.isChecked());
    }

    void checkBoxInLayoutTakesItsLines() {
        QWidget window;
        auto* rows = new QVBoxLayout(&window);
        auto* box = new TWrapCheckBox(kCaption, &window);
        rows->addWidget(box);
        rows->addStretch(1);
        window.resize(box->sizeHint().width() / 2, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(box->width() < box->sizeHint().width());
        QVERIFY(box->height() >= box->heightForWidth(box->width()));
        QVERIFY(box->height() > box->sizeHint().height());
    }

    void checkBoxMeasuresAgainAfterAChange_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("longer caption") << u"text"_s;
        QTest::newRow("shorter caption") << u"short"_s;
        QTest::newRow("larger font") << u"font"_s;
    }
    void checkBoxMeasuresAgainAfterAChange() {
        // The kept measures belong to one caption, font and style: after a change, every answer
        // is the one a new box would give.
        QFETCH(QString, change);
        TWrapCheckBox box(kCaption);
        const int width = box.sizeHint().width() / 2;
        const int before = box.heightForWidth(width);
        QCOMPARE(box.heightForWidth(width), before);
        const QSize minimumBefore = box.minimumSizeHint();
        QFont bigger = box.font();
        bigger.setPointSizeF(bigger.pointSizeF() * 2);
        if (change == u"text")
            box.setText(kCaption + u' ' + kCaption);
        else if (change == u"short")
            box.setText(u"Two words"_s);
        else
            box.setFont(bigger);
        TWrapCheckBox fresh(box.text());
        fresh.setFont(box.font());
        QCOMPARE(box.heightForWidth(width), fresh.heightForWidth(width));
        QCOMPARE(box.minimumSizeHint(), fresh.minimumSizeHint());
        QVERIFY(box.heightForWidth(width) != before || box.minimumSizeHint() != minimumBefore);
    }

    void labelAsksForOneLine() {
        TWrapLabel wrap(kCaption);
        QLabel plain(kCaption);
        QLabel wordWrapped(kCaption);
        wordWrapped.setWordWrap(true);
        QVERIFY(wrap.wordWrap());
        QCOMPARE(wrap.sizeHint(), plain.sizeHint());
        // What a plain word-wrapping label would ask for: a narrow block of lines.
        QVERIFY(wordWrapped.sizeHint().width() < plain.sizeHint().width());
        // Given less it wraps at words, down to its longest word.
        const int half = plain.sizeHint().width() / 2;
        QVERIFY(wrap.heightForWidth(half) >= 2 * wrap.fontMetrics().lineSpacing());
        QVERIFY(wrap.minimumSizeHint().width() < half);
        QCOMPARE(wrap.heightForWidth(wrap.sizeHint().width()), plain.sizeHint().height());
    }

    // Five items, a break, two more and a trailing group of three, as the settings column's
    // navigation strip has them.
    void rowsBreaksAndTrailingGroup_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows"); // 0: more than two
        QTest::newRow("wide") << 2000 << 2;
        QTest::newRow("two rows just") << -1 << 2;
        QTest::newRow("narrow") << 200 << 0;
    }
    void rowsBreaksAndTrailingGroup() {
        QFETCH(int, width);
        QFETCH(int, rows);
        QWidget strip;
        auto* layout = new TWrapRowLayout(&strip);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        QList<QToolButton*> lead;
        QList<QToolButton*> trailing;
        auto button = [&](const QString& text) {
            auto* b = new QToolButton(&strip);
            b->setText(text);
            layout->addWidget(b);
            return b;
        };
        for (int i = 0; i < 7; ++i) {
            lead << button(u"Panel number %1"_s.arg(i));
            if (i == 4)
                layout->addRowBreak();
        }
        layout->beginTrailingGroup();
        for (const QString& t : {u"Expand"_s, u"Collapse"_s, u">>>"_s})
            trailing << button(t);
        if (width < 0)
            width = layout->sizeHint().width();
        QVERIFY(layout->minimumSize().width() <= 200);
        strip.resize(width, layout->heightForWidth(width));
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        layout->setGeometry(strip.rect());

        // Every button whole, inside, apart from the others.
        QList<QToolButton*> all = lead + trailing;
        for (QToolButton* b : all) {
            QVERIFY2(strip.rect().contains(b->geometry()), qPrintable(b->text()));
            QCOMPARE(b->size(), b->sizeHint());
            for (QToolButton* other : all)
                QVERIFY(b == other || !b->geometry().intersects(other->geometry()));
        }
        // Reading order: left to right, then down; the break after the fifth.
        for (int i = 1; i < lead.size(); ++i) {
            const QRect a = lead.at(i - 1)->geometry();
            const QRect b = lead.at(i)->geometry();
            QVERIFY(b.top() > a.top() || (b.top() == a.top() && b.left() > a.right()));
        }
        QVERIFY(lead.at(5)->geometry().top() > lead.at(4)->geometry().top());
        QCOMPARE(lead.at(5)->geometry().left(), 0);
        // The trailing group on one row, its last item at the right end, below or beside the rest.
        for (QToolButton* b : trailing)
            QCOMPARE(b->geometry().center().y(), trailing.last()->geometry().center().y());
        QCOMPARE(trailing.last()->geometry().right(), width - 1);
        QVERIFY(trailing.first()->geometry().top() >= lead.last()->geometry().top());
        QList<int> tops;
        for (QToolButton* b : all)
            if (!tops.contains(b->geometry().top()))
                tops << b->geometry().top();
        if (rows > 0)
            QCOMPARE(tops.size(), rows);
        else
            QVERIFY(tops.size() > 2);
        QCOMPARE(strip.height(), layout->heightForWidth(width));

        // Hidden buttons take no room: the trailing group alone on the first row.
        for (QToolButton* b : lead)
            b->hide();
        trailing.at(0)->hide();
        trailing.at(1)->hide();
        layout->setGeometry(strip.rect());
        QCOMPARE(trailing.last()->geometry().top(), 0);
        QCOMPARE(layout->heightForWidth(width), trailing.last()->sizeHint().height());
        QCOMPARE(layout->minimumSize().width(), trailing.last()->sizeHint().width());
    }
};

QTEST_MAIN(TestWrapWidgets)
#include "tst_wrapwidgets.moc"
