// Drawing of the settings lists: the resolution list's colour table and gradients, the
// multi-column lists' cell colours, the profile list's colour marks, and the colour helpers.
#include "gui/widgets/ColumnListDelegate.h"
#include "gui/widgets/ListColors.h"
#include "gui/widgets/ProfileListDelegate.h"
#include "gui/widgets/ResolutionListDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Item width in pixels. The tests read the background at x = W - 3, so their texts must end well
// before the right edge.
constexpr int W = 420;
constexpr int H = TResolutionListDelegate::ItemHeight;

// Paints one item straight through the static paintItem, with no view or model. The magenta fill
// makes any pixel the delegate leaves unpainted stand out in the colour checks.
QImage renderResolution(int index, const QString& text, bool selected, bool open,
                        const TListColorSet& colors) {
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    TResolutionListDelegate::paintItem(p, QRect(0, 0, W, H), index, text, selected, open, colors,
                                       QApplication::font());
    return image;
}

// Each channel is compared by itself, so by default all three may be off by 1. That margin covers
// the rounding of a drawn gradient.
bool near(const QColor& a, const QColor& b, int tolerance = 1) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString show(const QColor& c) {
    return u"(%1, %2, %3)"_s.arg(c.red()).arg(c.green()).arg(c.blue());
}

// Pixels of the text area (left part) close to colour c.
int inkPixels(const QImage& image, const QColor& c, int tolerance = 40) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < W / 2; ++x)
            if (near(image.pixelColor(x, y), c, tolerance))
                ++count;
    return count;
}

} // namespace

class TestListDelegates : public QObject {
    Q_OBJECT
private slots:
    void colorHelpers();
    void resolutionGradient_data();
    void resolutionGradient();
    void resolutionColorTable_data();
    void resolutionColorTable();
    void autoAndCustomBold();
    void selectedItemUsesHighlight();
    void openListTopLine();
    void columnCellBackgrounds();
    void columnCellsRendered();
    void columnGridLines();
    void profileEntryLook();
};

void TestListDelegates::colorHelpers() {
    // The amount taken away is cut to a whole number: 20 % of 38 is 7.6, so 7 comes off and 31
    // remains, where rounding the result would give 30.
    QCOMPARE(DarkenColor(QColor(38, 95, 120), 20), QColor(31, 76, 96));
    QCOMPARE(BrightenColor(QColor(67, 126, 90), 4), QColor(69, 131, 93));
    QCOMPARE(PaleColor(GreyColor(25), 10), GreyColor(48));
    // Paling moves each channel towards 255 by the given share and rounds: at 50 %, 0 gains 127.5
    // and becomes 128, while 215 gains 20 and becomes 235.
    QCOMPARE(PaleColor(QColor(0, 120, 215), 50), QColor(128, 188, 235));
    // A negative percentage brightens, and the result is capped: 200 plus 100 would be 300 but
    // ends at 255.
    QCOMPARE(DarkenColor(QColor(200, 200, 200), -50), QColor(255, 255, 255));
    // A third of the colour circle leads from red to green. The way through HSL may round, hence
    // near() and not an exact comparison.
    const QColor shifted = ShiftHsl(QColor(255, 0, 0), 120, 0, 0);
    QVERIFY2(near(shifted, QColor(0, 255, 0)), qPrintable(show(shifted)));
}

void TestListDelegates::resolutionGradient_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("bottom");
    // The top is the bottom colour brightened by 4 %, with the gain cut to a whole number: 67
    // gains 2, 126 gains 5 and 90 gains 3, which gives 69, 131, 93.
    QTest::newRow("light") << false << QColor(69, 131, 93) << QColor(67, 126, 90);
    QTest::newRow("dark") << true << QColor(54, 100, 72) << QColor(52, 97, 70);
}

void TestListDelegates::resolutionGradient() {
    QFETCH(bool, dark);
    QFETCH(QColor, top);
    QFETCH(QColor, bottom);
    const QString item = u"1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720"_s;
    const QImage image =
        renderResolution(17, item, false, false, dark ? TListColorSet::dark() : TListColorSet::light());
    QVERIFY2(near(image.pixelColor(W - 3, 0), top), qPrintable(show(image.pixelColor(W - 3, 0))));
    QVERIFY2(near(image.pixelColor(W - 3, H - 1), bottom), qPrintable(show(image.pixelColor(W - 3, H - 1))));
    QVERIFY(inkPixels(image, GreyColor(240), 12) > 10); // the text in grey 240
}

void TestListDelegates::resolutionColorTable_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("textColor");
    const QColor black(Qt::black);
    QTest::newRow("50% light") << 40 << u"50%"_s << false << QColor(251, 244, 198) << black;
    QTest::newRow("50% dark") << 40 << u"50%"_s << true << QColor(108, 96, 68) << GreyColor(240);
    // This item and the SVGA one below are both 4:3, yet only SVGA gets a colour of its own, so
    // the aspect ratio alone does not decide the background.
    QTest::newRow("VGA light ordinary")
        << 60 << u"640 x 480 - 307 200 pixels - 4:3 (1.33) - VGA"_s << false << GreyColor(248) << black;
    QTest::newRow("VGA dark ordinary") << 60 << u"640 x 480 - 307 200 pixels - 4:3 (1.33) - VGA"_s << true
                                       << GreyColor(40) << GreyColor(240);
    QTest::newRow("EGA ordinary") << 59 << u"640 x 350 - 224 000 pixels - 64:35 (1.83) - EGA"_s << false
                                  << GreyColor(248) << black;
    QTest::newRow("SVGA 4:3") << 70 << u"800 x 600 - 480 000 pixels - 4:3 (1.33) - SVGA"_s << false
                              << QColor(232, 193, 193) << GreyColor(20);
    QTest::newRow("width") << 25 << u"- Scale to width: 1280"_s << false << QColor(222, 218, 235) << black;
    QTest::newRow("height dark") << 5 << u"| Scale to height: 720"_s << true << QColor(92, 79, 147)
                                 << GreyColor(240);
    QTest::newRow("custom light") << 1 << u"Custom"_s << false << GreyColor(248) << QColor(75, 0, 130);
    QTest::newRow("custom dark") << 1 << u"Custom"_s << true << QColor(Qt::black) << QColor(240, 221, 255);
    QTest::newRow("auto") << 0 << u"Auto"_s << false << GreyColor(248) << black;
}

void TestListDelegates::resolutionColorTable() {
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(bool, dark);
    QFETCH(QColor, background);
    QFETCH(QColor, textColor);
    // The flat colours from the table are compared exactly. The drawn item is compared with a
    // tolerance, because the table's background is only the bottom end of its gradient; the top
    // row is 4 % brighter.
    const auto [bg, fg] = TResolutionListDelegate::itemColors(index, text, dark);
    QCOMPARE(bg, background);
    QCOMPARE(fg, textColor);
    const QImage image =
        renderResolution(index, text, false, false, dark ? TListColorSet::dark() : TListColorSet::light());
    QVERIFY2(near(image.pixelColor(W - 3, H - 1), background),
             qPrintable(show(image.pixelColor(W - 3, H - 1))));
    QVERIFY2(near(image.pixelColor(W - 3, 0), BrightenColor(background, 4)),
             qPrintable(show(image.pixelColor(W - 3, 0))));
    // A tolerance of 12 counts almost solid glyph pixels only, as smoothed edges blend into the
    // background. The limit stays low because texts such as "50%" are short.
    QVERIFY(inkPixels(image, textColor, 12) > 5);
}

void TestListDelegates::autoAndCustomBold() {
    // The same word drawn as item 0 (bold) and as an ordinary item: bold leaves more ink.
    const TListColorSet light = TListColorSet::light();
    // The wide tolerance of 100 also takes in partly blended edge pixels, so thicker strokes show
    // up in the count.
    const int boldInk = inkPixels(renderResolution(0, u"Auto"_s, false, false, light), Qt::black, 100);
    const int plainInk = inkPixels(renderResolution(3, u"Auto"_s, false, false, light), Qt::black, 100);
    QVERIFY2(boldInk > plainInk, qPrintable(u"%1 vs %2"_s.arg(boldInk).arg(plainInk)));
    const int customBold =
        inkPixels(renderResolution(1, u"Custom"_s, false, false, light), QColor(75, 0, 130), 100);
    // Item 7 is an ordinary one and draws its text in black, while item 1 uses violet in the light
    // style, so each count looks for its own text colour.
    const int customPlain = inkPixels(renderResolution(7, u"Custom"_s, false, false, light), Qt::black, 100);
    QVERIFY(customBold > customPlain);
}

void TestListDelegates::selectedItemUsesHighlight() {
    for (const TListColorSet& colors : {TListColorSet::light(), TListColorSet::dark()}) {
        const QImage image = renderResolution(17, u"1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720"_s,
                                              true, false, colors);
        // A selected item has its base colour at the top and darkens by 15 % towards the bottom,
        // whereas an unselected item has its base colour at the bottom.
        QVERIFY2(near(image.pixelColor(W - 3, 0), colors.Highlight),
                 qPrintable(show(image.pixelColor(W - 3, 0))));
        QVERIFY2(near(image.pixelColor(W - 3, H - 1), DarkenColor(colors.Highlight, 15)),
                 qPrintable(show(image.pixelColor(W - 3, H - 1))));
        QVERIFY(inkPixels(image, colors.HighlightText, 12) > 5);
    }
}

void TestListDelegates::openListTopLine() {
    const QImage image = renderResolution(40, u"50%"_s, false, true, TListColorSet::light());
    QCOMPARE(image.pixelColor(W - 3, 0), DarkenColor(QColor(251, 244, 198), 8));
}

// After the colour set, cellBackground and cellLine take the column, selected, enabled, whether it
// is an encoder or decoder list, and the item's category, where 2 marks a GPU item.
void TestListDelegates::columnCellBackgrounds() {
    const TListColorSet light = TListColorSet::light();
    const TListColorSet dark = TListColorSet::dark();
    using D = TColumnListDelegate;
    QCOMPARE(D::cellBackground(light, 1, false, true, false, 1), light.ListBackground);
    QCOMPARE(D::cellBackground(light, 1, true, true, false, 1), light.Highlight);
    // In a light style the first column is tinted with the highlight colour at half strength;
    // selecting the item then makes that tint stronger and darker.
    const QColor first = PaleColor(light.Highlight, 50);
    QCOMPARE(D::cellBackground(light, 0, false, true, false, 1), first);
    QCOMPARE(D::cellBackground(light, 0, true, true, false, 1), ShiftHsl(first, 0, 20, -35));
    // Disabled: paled by 80 % in a light style, not in a dark one.
    QCOMPARE(D::cellBackground(light, 0, false, false, false, 1), PaleColor(first, 80));
    QCOMPARE(D::cellBackground(dark, 0, false, false, false, 1), PaleColor(dark.ListBackground, 10));
    // Paling twice by 10 % is not the same as once by 20 %: a channel at 0 goes to 26 and then 49,
    // not to 51. The order and number of steps therefore matter.
    QCOMPARE(D::cellBackground(dark, 0, true, true, false, 1), PaleColor(PaleColor(dark.Highlight, 10), 10));
    // GPU items keep their hue shift when selected, only in the encoder and decoder lists.
    QCOMPARE(D::cellBackground(light, 0, true, true, true, 2),
             ShiftHsl(ShiftHsl(first, 0, 20, -35), 100, -40, 0));
    QCOMPARE(D::cellBackground(light, 0, true, true, false, 2), ShiftHsl(first, 0, 20, -35));
    QCOMPARE(D::cellLine(light, 0, false, true, false, 1), DarkenColor(first, 10));
    // An invalid colour means that no line is drawn.
    QVERIFY(!D::cellLine(dark, 0, false, true, false, 1).isValid());
    QVERIFY(!D::cellLine(light, 1, false, true, false, 1).isValid());
}

void TestListDelegates::columnCellsRendered() {
    QStandardItemModel model(1, 2);
    model.setItem(0, 0, new QStandardItem(u"Nvidia H.264"_s));
    model.setItem(0, 1, new QStandardItem(u"NVIDIA NVENC H.264   (GPU)"_s));
    // Only the first column's item carries the category, and only that cell is expected to show
    // the GPU tint.
    model.item(0, 0)->setData(2, TColumnListDelegate::CategoryRole);
    // The true here corresponds to the fifth argument of cellBackground below; with false the GPU
    // hue shift would be missing.
    TColumnListDelegate delegate(true);
    for (const TListColorSet& colors : {TListColorSet::light(), TListColorSet::dark()}) {
        delegate.setColors(colors);
        QImage image(200, 20, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        QStyleOptionViewItem option;
        // The cells are placed by hand, at x 0 to 99 and 100 to 199. The samples at 95 and 195 lie
        // near the right end of each cell but before its last pixel column, where the column line
        // runs.
        option.rect = QRect(0, 0, 100, 20);
        option.state = QStyle::State_Enabled;
        option.font = QApplication::font();
        delegate.paint(&p, option, model.index(0, 0));
        option.rect = QRect(100, 0, 100, 20);
        delegate.paint(&p, option, model.index(0, 1));
        p.end();
        const QColor firstBg = TColumnListDelegate::cellBackground(colors, 0, false, true, true, 2);
        QVERIFY2(near(image.pixelColor(95, 10), firstBg), qPrintable(show(image.pixelColor(95, 10))));
        QVERIFY2(near(image.pixelColor(195, 10), colors.ListBackground),
                 qPrintable(show(image.pixelColor(195, 10))));
    }
}

// The lines of a multi-column list: between columns in the vertical colour, the selected item
// framed in its own colour, the lines under the other columns' cells in the system look only.
void TestListDelegates::columnGridLines() {
    QStandardItemModel model(2, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(u"x"_s));
    TColumnListDelegate delegate(false);
    for (const TListColorSet& colors : {TListColorSet::light(), TListColorSet::dark()}) {
        // If the two colours were equal, the checks below could not tell a column line from the
        // selection frame.
        QVERIFY(colors.Lines.Vertical != colors.Lines.Selected);
        delegate.setColors(colors);
        QImage image(200, 40, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.font = QApplication::font();
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c) {
                // Item 0 covers y 0 to 19 and item 1 covers y 20 to 39, so the points sampled
                // below, such as (99, 10), (150, 19) and (50, 39), lie on the outermost pixels of
                // a cell.
                option.rect = QRect(c * 100, r * 20, 100, 20);
                option.state = QStyle::State_Enabled;
                if (r == 1)
                    option.state |= QStyle::State_Selected;
                delegate.paint(&p, option, model.index(r, c));
            }
        }
        // Drawing must be finished before the pixels are read.
        p.end();
        // Item 0, not selected: the column line in the vertical colour.
        QCOMPARE(image.pixelColor(99, 10), colors.Lines.Vertical);
        QCOMPARE(TColumnListDelegate::verticalLine(colors, false), colors.Lines.Vertical);
        // Under the second column's cell: the horizontal line only in the system look.
        if (colors.WindowsStyle)
            QCOMPARE(image.pixelColor(150, 19), colors.Lines.Horizontal);
        else
            QCOMPARE(image.pixelColor(150, 19), colors.ListBackground);
        // Item 1, selected: framed on every side in the selected colour.
        for (const QPoint& at : {QPoint(50, 20), QPoint(150, 20), QPoint(50, 39), QPoint(150, 39),
                                 QPoint(0, 30), QPoint(99, 30), QPoint(199, 30)})
            QVERIFY2(image.pixelColor(at) == colors.Lines.Selected,
                     qPrintable(show(image.pixelColor(at)) + u" at %1,%2"_s.arg(at.x()).arg(at.y())));
    }
}

void TestListDelegates::profileEntryLook() {
    const TListColorSet light = TListColorSet::light();
    // The two numbers are the entry's own background and text colours, with red in the lowest
    // byte: 255 is pure red and 16777215 is white. A white background counts as not set, so the
    // mark in the text decides, and the mark is cut from the shown text together with the space
    // before it.
    auto look = TProfileListDelegate::entryLook(2, u"Two\nlines [clb=255,000,000]"_s, 16777215, 16777215,
                                                false, light);
    QCOMPARE(look.background, QColor(255, 0, 0));
    QCOMPARE(look.shownText, u"Two\nlines"_s);
    // A mark with an unreadable number changes no colour but is still removed from the shown text.
    look = TProfileListDelegate::entryLook(2, u"Bad [clb=2x5,000,000]"_s, 16777215, 16777215, false, light);
    QCOMPARE(look.background, QColor(Qt::white));
    QCOMPARE(look.shownText, u"Bad"_s);
    // The entry's own colours win over the style and the marks.
    look = TProfileListDelegate::entryLook(3, u"Own [clf=000,000,255]"_s, 255, 16777215, false, light);
    QCOMPARE(look.background, QColor(255, 0, 0));
    // Once the entry has a background of its own, its white text colour counts too, and the blue
    // from the mark is ignored.
    QCOMPARE(look.text, QColor(255, 255, 255));
    QVERIFY(
        TProfileListDelegate::entryLook(1, u"Encoder default settings"_s, 16777215, 16777215, false, light)
            .bold);
    TListColorSet cobalt = TListColorSet::dark();
    // Only the name differs from the plain dark set used further down, so the change of background
    // comes from the style name alone.
    cobalt.StyleName = u"Cobalt"_s;
    look = TProfileListDelegate::entryLook(0, u"x"_s, 16777215, 16777215, false, cobalt);
    // With the cut to whole numbers seen in colorHelpers, 26 % off 4, 7 and 14 leaves 3, 6 and 11.
    QCOMPARE(look.background, DarkenColor(QColor(4, 7, 14), 26));
    QCOMPARE(look.text, QColor(Qt::white));
    look = TProfileListDelegate::entryLook(0, u"x"_s, 16777215, 16777215, false, TListColorSet::dark());
    QCOMPARE(look.background, DarkenColor(GreyColor(25), 10)); // CARBON
    // Drawn: the red mark fills the item.
    QImage image(200, TProfileListDelegate::ItemHeight, QImage::Format_RGB32);
    QPainter p(&image);
    // Takes the mark from the raw text by itself, so callers pass the text with its mark and not
    // the shortened one.
    TProfileListDelegate::paintItem(p, image.rect(), 2, u"Red [clb=255,000,000]"_s, 16777215, 16777215, false,
                                    false, light, QApplication::font());
    p.end();
    QVERIFY2(near(image.pixelColor(195, image.height() - 1), QColor(255, 0, 0)),
             qPrintable(show(image.pixelColor(195, image.height() - 1))));
}

// The drawing code asks QApplication for its font, so the tests need the application object that
// this macro creates before running them.
QTEST_MAIN(TestListDelegates)
#include "tst_listdelegates.moc"
