#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"
#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListModel.h"
#include "base/state/MainSettings.h"
#include "base/state/SettingsState.h"
#include "base/style/ColorMath.h"
#include "base/style/PanelColors.h"
#include "base/style/StyleNames.h"
#include "gui/convert/ConvertController.h"
#include "gui/style/DarkIcon.h"
#include "gui/style/StyleColors.h"
#include "gui/style/StyleEngine.h"
#include "gui/style/StyleManager.h"
#include "gui/style/VisualStyles.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/ColumnComboBox.h"
#include "gui/widgets/ColumnListDelegate.h"
#include "gui/widgets/ComboBox.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/HeaderPanel.h"
#include "gui/widgets/LevelProgressBar.h"
#include "gui/widgets/SettingsPanel.h"
#include "gui/windows/FormAbout.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormProgress.h"
#include "gui/windows/ProgressColors.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString shippedStyles() {
    return qEnvironmentVariable("VIDARRO_SOURCE_DIR") + u"/share/vidarro/styles"_s;
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

TFileListRow row(int i, bool checked) {
    TFileListRow r;
    r.FileName = u"clip %1.mp4"_s.arg(i);
    r.Directory = u"/videos"_s;
    r.FullFileName = r.Directory + u'/' + r.FileName;
    r.bActive = checked;
    return r;
}

// The mean relative luminance of a picture, 0 … 1.
double meanLuminance(const QImage& image) {
    double sum = 0;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += ColorLuminance(QColor(img.pixel(x, y)));
    return sum / (double(img.width()) * img.height());
}

bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString colorText(const QColor& c) {
    return u"(%1, %2, %3)"_s.arg(c.red()).arg(c.green()).arg(c.blue());
}

// A light style, a dark style and the system look, in a "style" column.
void lightDarkAndSystemRows() {
    QTest::addColumn<QString>("style");
    QTest::newRow("Luna") << u"Luna"_s;
    QTest::newRow("Carbon") << u"Carbon"_s;
    QTest::newRow("system look") << u"Windows"_s;
}

struct TStyledWindow {
    QTemporaryDir dir;
    TAppParams ap;
    TAppStrings strings;
    TSettingsState state{strings};
    TFileListModel list;
    std::unique_ptr<TFormMain> window;

    explicit TStyledWindow(const QString& stylesDir = shippedStyles()) {
        InitAppParams(ap, dir.path());
        ap.IniName = dir.filePath(u"vidmill.ini"_s);
        ap.StylesDir = stylesDir;
        ap.FileAnalysis = faNone;
        for (int i = 0; i < 12; ++i)
            list.insertRow(i, row(i, i % 3 != 0));
        window = std::make_unique<TFormMain>(ap, strings, state, list);
        window->resize(900, 560);
    }
    TStyleManager& styles() { return window->styleManager(); }
    // Styles started, `style` chosen, the window shown: false when it never came on screen.
    bool showIn(const QString& style) {
        window->initStyles(false, false);
        styles().ChangeStyle(style);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    // A failed check must not leave the next test in a dark style.
    ~TStyledWindow() {
        if (window)
            window->styleManager().ChangeStyle(u"Windows"_s);
    }
};

} // namespace

class TestStyles : public QObject {
    Q_OBJECT
private slots:
    // Runs first, before any style started: a bar made then (a conversion window of a run that
    // shows no main window) paints its designed bands, border and background, not black.
    void barBeforeTheStylesStart() {
        QVERIFY(!StylesStarted());
        TLevelProgressBar bar;
        bar.setTextVisible(false);
        bar.resize(120, 16);
        bar.setRange(0, 100);
        bar.setValue(100);
        const TLevelBarColors designed = TLevelBarColors::designed();
        QCOMPARE(bar.barColors(), designed);
        QVERIFY(designed.Background != QColor(Qt::black) && designed.Band[0] != QColor(Qt::black));
        const QImage image = bar.grab().toImage();
        QVERIFY2(near(image.pixelColor(0, 8), designed.Border, 0),
                 qPrintable(colorText(image.pixelColor(0, 8))));
        // The first band lies in the first third, the last in the last third.
        QVERIFY2(near(image.pixelColor(20, 2), designed.Band[0], 12),
                 qPrintable(colorText(image.pixelColor(20, 2))));
        QVERIFY2(near(image.pixelColor(100, 2), designed.Band[2], 12),
                 qPrintable(colorText(image.pixelColor(100, 2))));
        bar.setValue(0);
        const QImage empty = bar.grab().toImage();
        QVERIFY(near(empty.pixelColor(60, 8), designed.Background, 0));
    }

    void shippedStylesLoad() {
        TStyledWindow w;
        w.window->initStyles(false, false);
        const QList<TVisualStyle>& list = w.styles().visualStyles().styles();
        QCOMPARE(list.size(), 10);
        QCOMPARE(list.first().Name, u"Windows"_s);
        // One style per family of the colour table: every constant set is used.
        QSet<int> sets;
        for (const TVisualStyle& s : list.mid(1))
            sets << StyleColorSetIndex(s.Name);
        QCOMPARE(sets, (QSet<int>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
    }

    // Each shipped style, and back: the designed colours come back exactly.
    void switchAndBack() {
        TStyledWindow w;
        w.window->initStyles(false, false);
        w.window->show();
        TStyleManager& styles = w.styles();
        const TStyleColorSet designed = w.window->grid()->styleColors();
        const TPanelColors panelDesigned = TPanelColors::designed();
        QCOMPARE(designed, styles.colorTable().defaultSet());
        const QPalette desktop = QApplication::palette();
        for (const TVisualStyle& s : styles.visualStyles().styles().mid(1)) {
            styles.ChangeStyle(s.Name);
            QCOMPARE(w.ap.StyleName, s.Name);
            QCOMPARE(w.ap.DarkStyle, IsDarkStyle(s.Name));
            QCOMPARE(styles.visualStyles().ActiveStyle().Name, s.Name);
            QCOMPARE(w.window->grid()->styleColors(), styles.colorTable().PickStyleColorSet(s.Name));
            // The skin: the style's sheet on the toolbars and the menu bar.
            for (QToolBar* bar : w.window->findChildren<QToolBar*>())
                QVERIFY(bar->styleSheet().startsWith(u"/* "_s + s.Name + u" */"_s));
            QVERIFY(!w.window->menuBar()->styleSheet().isEmpty());
            // The standard controls follow the style's palette: dark styles have dark windows.
            QCOMPARE(ColorLuminance(QApplication::palette().color(QPalette::Window)) < 0.5,
                     IsDarkStyle(s.Name));
            QCOMPARE(w.window->toolbarSkin(), StyleSkinName(s.Name, u"?"_s));
            for (TCollapsiblePanel* panel : w.window->findChildren<TCollapsiblePanel*>())
                QCOMPARE(panel->panelColors().Header,
                         styles.colorTable().PickStyleColorSet(s.Name).color(TStyleColor::PanelHeader));
            // The multi-column lists' lines follow the style's set and family.
            const TColumnListLines lines =
                ColumnListLines(styles.colorTable().PickStyleColorSet(s.Name), s.Name,
                                QApplication::palette().color(QPalette::Highlight));
            const QList<TColumnComboBox*> lists = w.window->findChildren<TColumnComboBox*>();
            QVERIFY(lists.size() >= 15);
            for (TColumnComboBox* list : lists)
                QCOMPARE(list->columnDelegate()->colors().Lines, lines);
            // The audio encoders' header panels and the AAC encoder's inner panel.
            const QPalette pal = QApplication::palette();
            const TAudioPanelColors audio =
                AudioPanelColors(s.Name, pal.color(QPalette::Button), pal.color(QPalette::Dark));
            for (const char* name : {"pnEncoderMP3", "pnEncoderAAC", "pnEncoderNone"}) {
                const auto* box = w.window->findChild<THeaderPanel*>(QLatin1StringView(name));
                QVERIFY(box);
                QCOMPARE(box->colors(),
                         (THeaderPanel::TColors{audio.Background, audio.Background, audio.Border, {}}));
            }
            QCOMPARE(w.window->findChild<THeaderPanel*>(u"pnAacEncoder"_s)->colors().Background,
                     audio.AacEncoderBackground);
            QCOMPARE(w.window->findChild<QLabel*>(u"lblAudioNone"_s)->palette().color(QPalette::WindowText),
                     audio.NoneText);

            styles.ChangeStyle(u"Windows"_s);
            QCOMPARE(w.window->grid()->styleColors(), designed);
            for (QToolBar* bar : w.window->findChildren<QToolBar*>())
                QCOMPARE(bar->styleSheet(), QString());
            QCOMPARE(w.window->menuBar()->styleSheet(), QString());
            QCOMPARE(QApplication::palette(), desktop);
            QCOMPARE(w.window->toolbarSkin(), u"main"_s);
            QVERIFY(!w.ap.DarkStyle);
            for (TCollapsiblePanel* panel : w.window->findChildren<TCollapsiblePanel*>()) {
                QCOMPARE(panel->panelColors().Header, panelDesigned.Header);
                QCOMPARE(panel->panelColors().HeaderText, GreyColor(71));
            }
        }
    }

    // The progress window's bar draws its three level bands in the active set's colours, and
    // its value labels take the light or dark colours, right after each switch.
    void progressBandsFollowTheStyle() {
        TStyledWindow w;
        w.window->initStyles(false, false);
        TFormProgress* progress = w.window->conversion()->progressWindow();
        progress->show();
        auto* bar = progress->findChild<TLevelProgressBar*>();
        QVERIFY(bar);
        bar->resize(300, 20);
        bar->setValue(100);
        bar->setTextVisible(false);
        TStyleManager& styles = w.styles();
        QStringList names;
        for (const TVisualStyle& s : styles.visualStyles().styles())
            names << s.Name;
        names << u"Windows"_s; // and back
        for (const QString& name : std::as_const(names)) {
            styles.ChangeStyle(name);
            const TStyleColorSet set = styles.colorTable().PickStyleColorSet(name);
            const TLevelBarColors expected = TLevelBarColors::of(set);
            QCOMPARE(bar->barColors(), expected);
            QCOMPARE(expected.Band[1], set.color(TStyleColor::ProgressBand2));
            const QImage image = bar->grab().toImage();
            const int third = (image.width() - 2) / 3;
            for (int band = 0; band < 3; ++band) {
                const int x = 1 + third * band + third / 2;
                const QColor top = image.pixelColor(x, 1);
                const QColor bottom = image.pixelColor(x, image.height() - 2);
                QVERIFY2(near(top, expected.Band[size_t(band)]),
                         qPrintable(name + u": band %1 top "_s.arg(band) + colorText(top)));
                QVERIFY2(near(bottom, expected.BandEnd[size_t(band)], 12),
                         qPrintable(name + u": band %1 bottom "_s.arg(band) + colorText(bottom)));
            }
            QVERIFY(near(image.pixelColor(0, image.height() / 2), expected.Border, 0));
            const TProgressColors labels = ProgressWindowColors(IsDarkStyle(name));
            QCOMPARE(progress->valueColor(u"dlblSpeed"_s), labels.Speed);
            QCOMPARE(progress->valueColor(u"dlblBitrate"_s), labels.Bitrate);
        }
        // Half way the bar fills the first band and part of the second only.
        bar->setValue(50);
        QCOMPARE(bar->bandOf(20), 0);
        QCOMPARE(bar->bandOf(50), 1);
        QCOMPARE(bar->bandOf(100), 2);
        const QImage half = bar->grab().toImage();
        QVERIFY(near(half.pixelColor(half.width() - 4, 1), bar->barColors().Background, 0));
        progress->hide();
    }

    // Menus, context menus and toolbars made after a switch show the style's skin at once: a
    // toolbar from its first polish, a menu as it opens.
    void menusMadeAfterASwitch() {
        TStyledWindow w;
        w.window->initStyles(false, false);
        w.window->show();
        TStyleManager& styles = w.styles();
        styles.ChangeStyle(u"Carbon"_s);
        const QString sheet = styles.engine().activeSheet();
        QVERIFY(sheet.startsWith(u"/* Carbon */"_s));
        auto* toolbar = new QToolBar(w.window.get());
        toolbar->ensurePolished();
        QCOMPARE(toolbar->styleSheet(), sheet);

        QMenu context(w.window.get());
        context.addAction(u"First"_s);
        context.addAction(u"Second"_s);
        QMenu popup; // a pop-up without a parent
        popup.addAction(u"Only"_s);
        for (QMenu* menu : {&context, &popup}) {
            menu->popup(w.window->mapToGlobal(QPoint(40, 40)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QCOMPARE(menu->styleSheet(), sheet);
            // Drawn by the skin: the sheet's menu background, not the palette's window colour.
            const QImage shot = menu->grab().toImage();
            const QColor corner = shot.pixelColor(3, shot.height() - 3);
            QVERIFY2(near(corner, QColor(0x26, 0x26, 0x26), 0), qPrintable(colorText(corner)));
            menu->close();
        }

        // Back to the system look: the toolbar at once, the closed menus when they next open.
        styles.ChangeStyle(u"Windows"_s);
        QCOMPARE(toolbar->styleSheet(), QString());
        popup.popup(w.window->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QCOMPARE(popup.styleSheet(), QString());
        popup.close();
        QMenu later(w.window.get());
        later.addAction(u"New"_s);
        later.popup(w.window->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QCOMPARE(later.styleSheet(), QString());
        later.close();
    }

    // The settings panel's lists hand a new palette to their pop-ups only when they open; the
    // opened pop-up shows the style's colours.
    void listPopupsTakeTheStyleWhenOpened() {
        TStyledWindow w;
        w.window->initStyles(false, false);
        w.window->show();
        auto* box = w.window->findChild<TComboBox*>(u"cbOutputExists"_s);
        QVERIFY(box);
        QVERIFY(box->count() > 1);
        box->showPopup();
        box->hidePopup();
        QWidget* popup = box->view()->window();
        const QColor light = popup->palette().color(QPalette::Window);
        w.styles().ChangeStyle(u"Carbon"_s);
        const QColor dark = QApplication::palette().color(QPalette::Window);
        QVERIFY(light != dark);
        QVERIFY(box->popupPaletteStale());
        box->showPopup();
        QVERIFY(!box->popupPaletteStale());
        QCOMPARE(popup->palette().color(QPalette::Window), dark);
        box->hidePopup();
    }

    // Carbon draws the settings panel's navigation bar as its menu bar; other styles do not.
    void navigationAsMenuBar_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("menuBar");
        QTest::newRow("Carbon") << u"Carbon"_s << true;
        QTest::newRow("Charcoal Dark Slate") << u"Charcoal Dark Slate"_s << false;
        QTest::newRow("system look") << u"Windows"_s << false;
    }
    void navigationAsMenuBar() {
        QFETCH(QString, style);
        QFETCH(bool, menuBar);
        TStyledWindow w;
        w.window->initStyles(false, false);
        w.window->show();
        w.styles().ChangeStyle(style);
        auto* navigation = w.window->findChild<QWidget*>(u"pnNavigation"_s);
        QVERIFY(navigation);
        // The empty end of the first row: the menu bar's colour, or the window's.
        const QImage strip = navigation->grab().toImage();
        const QImage bar = w.window->menuBar()->grab().toImage();
        const QColor stripColor = strip.pixelColor(strip.width() - 3, 3);
        const QColor window = QApplication::palette().color(QPalette::Window);
        if (menuBar) {
            QCOMPARE(stripColor, QColor(0x3c, 0x3c, 0x3c)); // the skin's menu bar colour
            QCOMPARE(stripColor, bar.pixelColor(bar.width() / 2, 3));
            QVERIFY(stripColor != window);
        } else {
            QCOMPARE(stripColor, window);
        }
    }

    void luminance_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("dark");
        QTest::newRow("Carbon") << u"Carbon"_s << true;
        QTest::newRow("Cobalt XEMedia") << u"Cobalt XEMedia"_s << true;
        QTest::newRow("system look") << u"Windows"_s << false;
        QTest::newRow("Iceberg Classico") << u"Iceberg Classico"_s << false;
    }
    void luminance() {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        TStyledWindow w;
        QVERIFY(w.showIn(style));
        const double lum = meanLuminance(w.window->grab().toImage());
        if (dark)
            QVERIFY2(lum < 0.35, qPrintable(QString::number(lum)));
        else
            QVERIFY2(lum > 0.6, qPrintable(QString::number(lum)));
        w.styles().ChangeStyle(u"Windows"_s);
    }

    // The dark set's pixels: three quarters of the opacity; dark neutral outlines turn light,
    // coloured and light parts keep their colour.
    void darkIconPixel_data() {
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("outline grey") << qRgba(0x4a, 0x4a, 0x4a, 255) << qRgba(0xb5, 0xb5, 0xb5, 190);
        QTest::newRow("black, half covered") << qRgba(0, 0, 0, 128) << qRgba(255, 255, 255, 96);
        QTest::newRow("near-neutral dark") << qRgba(60, 70, 80, 255) << qRgba(195, 185, 175, 190);
        QTest::newRow("green tick") << qRgba(0x2e, 0x8b, 0x57, 255) << qRgba(0x2e, 0x8b, 0x57, 190);
        QTest::newRow("dark blue") << qRgba(20, 40, 110, 255) << qRgba(20, 40, 110, 190);
        QTest::newRow("mid grey") << qRgba(140, 140, 140, 255) << qRgba(140, 140, 140, 190);
        QTest::newRow("white paper") << qRgba(255, 255, 255, 255) << qRgba(255, 255, 255, 190);
        QTest::newRow("transparent") << qRgba(0, 0, 0, 0) << qRgba(255, 255, 255, 0);
    }
    void darkIconPixel() {
        QFETCH(QRgb, pixel);
        QFETCH(QRgb, expected);
        QCOMPARE(DarkIconPixel(pixel), expected);
    }

    // In every dark style each toolbar and menu picture stands out from the window it sits on:
    // outlines drawn for a light toolbar must not vanish on a dark one.
    void darkStyleIconsReadable() {
        TStyledWindow w;
        w.window->initStyles(false, false);
        for (const TVisualStyle& s : w.styles().visualStyles().styles()) {
            if (!IsDarkStyle(s.Name))
                continue;
            w.styles().ChangeStyle(s.Name);
            const QColor background = QApplication::palette().color(QPalette::Window);
            int checked = 0;
            for (QAction* action : w.window->findChildren<QAction*>()) {
                if (action->icon().isNull())
                    continue;
                QImage shown(24, 24, QImage::Format_RGB32);
                shown.fill(background);
                {
                    QPainter p(&shown);
                    p.drawPixmap(0, 0, action->icon().pixmap(24, 24));
                }
                // How far the picture's most distinct pixel lies from the background.
                double best = 0;
                for (int y = 0; y < 24; ++y)
                    for (int x = 0; x < 24; ++x) {
                        const QColor c = shown.pixelColor(x, y);
                        best = std::max(best,
                                        std::hypot(c.red() - background.red(), c.green() - background.green(),
                                                   c.blue() - background.blue()));
                    }
                QVERIFY2(best >= 45, qPrintable(s.Name + u": "_s + action->objectName() + u" "_s +
                                                QString::number(best)));
                ++checked;
            }
            QVERIFY(checked >= 20);
        }
        w.styles().ChangeStyle(u"Windows"_s);
    }

    // The about window opens in the active style's look and follows a later switch.
    void aboutFollowsTheStyle() {
        TStyledWindow w;
        w.window->initStyles(false, false);
        w.styles().ChangeStyle(u"Carbon"_s);
        QAction* about = w.window->findChild<QAction*>(u"actAbout"_s);
        QVERIFY(about);
        about->trigger();
        TFormAbout* form = nullptr;
        QTRY_VERIFY((form = w.window->findChild<TFormAbout*>()) != nullptr);
        QVERIFY(form->isDark());
        w.styles().ChangeStyle(u"Luna"_s);
        QVERIFY(!form->isDark());
        w.styles().ChangeStyle(u"Charcoal Dark Slate"_s);
        QVERIFY(form->isDark());
        w.styles().ChangeStyle(u"Windows"_s);
        QVERIFY(!form->isDark());
    }

    // A track bar whose check box is off is disabled and looks it: its filled part is not in the
    // accent colour; checking the box brings that back.
    void disabledTrackBarLooksDisabled_data() { lightDarkAndSystemRows(); }
    void disabledTrackBarLooksDisabled() {
        QFETCH(QString, style);
        TStyledWindow w;
        QVERIFY(w.showIn(style));
        w.window->settingsPanel()->setAllExpanded(true);
        auto* slider = w.window->findChild<QSlider*>(u"tbBrightness"_s);
        auto* check = w.window->findChild<QCheckBox*>(u"chBrightness"_s);
        QVERIFY(slider && check);
        QVERIFY(!check->isChecked());
        QVERIFY(!slider->isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(slider->width() > 40);
        const TStyleColorSet& set = w.window->grid()->styleColors();
        // The filled part left of the thumb (the system look's thumb has the window's colour).
        const QColor accent = set.color(TStyleColor::TrackProgress);
        const auto accentPixels = [&](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += near(image.pixelColor(x, y), accent, 2) ? 1 : 0;
            return count;
        };
        const QImage disabled = slider->grab().toImage();
        check->setChecked(true);
        QTRY_VERIFY(slider->isEnabled());
        const QImage enabled = slider->grab().toImage();
        QCOMPARE(accentPixels(disabled), 0);
        QVERIFY(accentPixels(enabled) > 10);
        w.styles().ChangeStyle(u"Windows"_s);
    }

    // In every style the column menu tells shown from hidden columns: the entry of a shown
    // column is drawn otherwise than that of a hidden one (its check mark); so is "Stay on top"
    // when on.
    void menuShowsCheckedEntries_data() { lightDarkAndSystemRows(); }
    void menuShowsCheckedEntries() {
        QFETCH(QString, style);
        TStyledWindow w;
        QVERIFY(w.showIn(style));
        QAction* shown = w.window->action(u"actColNoVisible"_s);
        QAction* hidden = w.window->action(u"actColFullFileNameVisible"_s);
        QVERIFY(shown && hidden);
        QVERIFY(!w.window->grid()->isColumnHidden(colNo));
        QVERIFY(w.window->grid()->isColumnHidden(colFullFileName));
        const auto menuWith = [&w](QAction* a, QAction* b) -> QMenu* {
            for (QMenu* m : w.window->findChildren<QMenu*>())
                if (m->actions().contains(a) && m->actions().contains(b))
                    return m;
            return nullptr;
        };
        // The part of an entry left of its text: the check mark's or the picture's place.
        const auto lead = [](QMenu* menu, QAction* a) {
            const QRect r = menu->actionGeometry(a);
            return menu->grab(QRect(r.left(), r.top(), 28, r.height())).toImage();
        };
        QMenu* columns = menuWith(shown, hidden);
        QVERIFY(columns);
        columns->popup(w.window->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(columns));
        QVERIFY(shown->isChecked());
        QVERIFY(!hidden->isChecked());
        QVERIFY(lead(columns, shown) != lead(columns, hidden));
        columns->close();

        QAction* onTop = w.window->action(u"actStayOnTop"_s);
        QMenu* file = menuWith(onTop, onTop);
        QVERIFY(file);
        file->popup(w.window->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        const QImage off = lead(file, onTop);
        onTop->setChecked(true);
        QCoreApplication::processEvents();
        QVERIFY(off != lead(file, onTop));
        onTop->setChecked(false);
        file->close();
        w.styles().ChangeStyle(u"Windows"_s);
    }

    void storedNameAndCase() {
        TStyledWindow w;
        w.ap.StyleName = u"carbon"_s; // another letter case
        w.window->initStyles(false, false);
        QCOMPARE(w.styles().visualStyles().ActiveStyle().Name, u"Carbon"_s);
        QVERIFY(w.ap.DarkStyle);
        w.styles().ChangeStyle(u"Windows"_s);

        // A name no style has: the system look stays, the colours follow the name.
        TStyledWindow gone;
        gone.ap.StyleName = u"Carbon Fibre"_s;
        gone.window->initStyles(false, false);
        QCOMPARE(gone.styles().visualStyles().ActiveStyle().Name, u"Windows"_s);
        QCOMPARE(gone.window->menuBar()->styleSheet(), QString());
        QCOMPARE(gone.window->grid()->styleColors(), gone.styles().colorTable().set(1));
        QCOMPARE(gone.ap.StyleName, u"Carbon Fibre"_s);
        gone.styles().ChangeStyle(u"Windows"_s);
    }

    void firstStartOnDarkDesktop_data() {
        QTest::addColumn<bool>("firstStart");
        QTest::addColumn<bool>("prefersDark");
        QTest::addColumn<QString>("style");
        QTest::newRow("first start, dark") << true << true << u"Carbon"_s;
        QTest::newRow("first start, light") << true << false << u"Windows"_s;
        QTest::newRow("later start, dark") << false << true << u"Windows"_s;
    }
    void firstStartOnDarkDesktop() {
        QFETCH(bool, firstStart);
        QFETCH(bool, prefersDark);
        QFETCH(QString, style);
        TStyledWindow w;
        w.window->initStyles(firstStart, prefersDark);
        QCOMPARE(w.ap.StyleName, style);
        QCOMPARE(w.styles().visualStyles().ActiveStyle().Name, style);
        w.styles().ChangeStyle(u"Windows"_s);
    }

    void styleKeptInSettingsFile() {
        TStyledWindow w;
        w.window->initStyles(false, false);
        w.styles().ChangeStyle(u"Luna"_s);
        // What the session writes at close: the window's values and the state.
        QVERIFY(SaveSettingsToIni(w.ap.IniName, w.ap, w.state, w.window->mainSettings(),
                                  TMainSettingsRead::Missing)
                    .ok());
        QCOMPARE(TQepMemIniFile(w.ap.IniName).ReadString(u"MAIN"_s, u"StyleName"_s, QString()), u"Luna"_s);
        w.styles().ChangeStyle(u"Windows"_s);

        TStyledWindow again;
        QFile::copy(w.ap.IniName, again.ap.IniName);
        again.window->LoadSettingsFromIni();
        again.window->initStyles(false, true); // not a first start: the stored style wins
        QCOMPARE(again.styles().visualStyles().ActiveStyle().Name, u"Luna"_s);
        again.styles().ChangeStyle(u"Windows"_s);
    }

    // The style list over a folder of files that are and are not styles.
    void styleList() {
        QTemporaryDir dir;
        writeFile(dir.filePath(u"b.qss"_s), "/* Beta Dark */\nQWidget { color: red; }\n");
        writeFile(dir.filePath(u"a.qss"_s), "/* Alpha */\n/* palette\n Window: #102030\n*/\n");
        writeFile(dir.filePath(u"c.qss"_s), "QWidget { color: red; } /* not first */\n");
        writeFile(dir.filePath(u"d.qss"_s), QByteArray("/* Bin\0ary */", 13));
        writeFile(dir.filePath(u"e.qss"_s), "/* alpha */\n"); // a name already known
        writeFile(dir.filePath(u"f.txt"_s), "/* Not a qss file */\n");
        QDir().mkpath(dir.filePath(u"sub"_s));
        writeFile(dir.filePath(u"sub/g.qss"_s), "/* Nested */\n");
        TStyleEngine engine;
        TVisualStyles styles(engine, dir.path());
        QCOMPARE(engine.StyleNames(), (QStringList{u"Windows"_s, u"Alpha"_s, u"Beta Dark"_s}));
        QCOMPARE(styles.Count(), 3);
        QCOMPARE(styles.GetStyleIndex(u"BETA dark"_s), 2);
        QCOMPARE(styles.GetStyleIndex(u"Gamma"_s), -1);
        QVERIFY(styles.WindowsStyleFirst());

        styles.SetStyle(u"alpha"_s);
        QCOMPARE(styles.ActiveStyle().Name, u"Alpha"_s);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
        styles.SetStyle(u"Gamma"_s); // unknown: nothing changes
        QCOMPARE(styles.ActiveStyle().Name, u"Alpha"_s);
        styles.SetWindowsStyle();
        QCOMPARE(styles.ActiveStyle().Name, u"Windows"_s);
        styles.SetNextStyle();
        QCOMPARE(styles.ActiveStyle().Name, u"Alpha"_s);
        styles.SetNextStyle();
        styles.SetNextStyle();
        QCOMPARE(styles.ActiveStyle().Name, u"Windows"_s);
        QCOMPARE(styles.AsText(), u"Index: 0 / Name: Windows\nIndex: 1 / Name: Alpha\n"
                                  "Index: 2 / Name: Beta Dark\nActive style index: 0"_s);

        QTemporaryDir empty;
        TVisualStyles none(engine, empty.path());
        QCOMPARE(none.Count(), 1);
        none.SetWindowsStyle();
        none.SetNextStyle(); // the only entry: the system look again
        QCOMPARE(none.ActiveStyle().Name, u"Windows"_s);
        TVisualStyles missing(engine, empty.filePath(u"nothing"_s));
        QCOMPARE(missing.Count(), 1);
    }
};

QTEST_MAIN(TestStyles)
#include "tst_styles.moc"
