/*
 * Gives controls the colours of a style by one of three means: a palette, a small style sheet, or
 * an object that paints the control through an event filter. ApplyStyleToWindow walks a window's
 * children and hands them to the matching routines; panels, splitters and menu strips are coloured
 * by separate calls. Repeated calls don't pile up: setOwnSheet swaps its earlier sheet for the new
 * one, and the painters are found again among the children of the widget they paint, which owns
 * them.
 */
#include "gui/style/StyleApply.h"

#include "base/style/ColorMath.h"
#include "base/style/StyleNames.h"
#include "gui/style/GridLook.h"
#include "gui/style/StyleColors.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/LevelProgressBar.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStyleOptionMenuItem>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using C = TStyleColor;

// HexRgb leaves out the alpha value, so a half transparent colour ends up opaque in the sheet.
QString css(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QString gradient(const QColor& from, const QColor& to) {
    return u"qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)"_s.arg(css(from), css(to));
}

// The property that marks a sheet as ours, so a second call replaces it instead of adding to it.
constexpr const char* kOwnSheet = "vidarroStyleSheet";

// Cuts the earlier own sheet out of the widget's text and appends the new one, so rules set
// elsewhere survive: with "X" foreign and "A" own, "XA" becomes "XB". An empty sheet just removes
// the old one. The old text can only be found if it is known exactly, which is why the property
// holds the whole sheet.
void setOwnSheet(QWidget& w, const QString& sheet) {
    const QString previous = w.property(kOwnSheet).toString();
    QString current = w.styleSheet();
    if (!previous.isEmpty())
        current.remove(previous);
    w.setProperty(kOwnSheet, sheet);
    const QString next = current + sheet;
    // Setting a sheet makes Qt polish the widget and its children again, so an equal text is
    // skipped.
    if (next != w.styleSheet())
        w.setStyleSheet(next);
}

// A button scheme: face, face end, border, text.
struct TButtonScheme {
    const char16_t* Name;
    QColor Face, FaceEnd, Border, Text;
};

// ApplyButtonStyle searches these rows by name. The hover and pressed looks are worked out from
// the two face colours, so a row needs no entries for them.
const TButtonScheme kButtonSchemes[] = {
    {u"AQUALIGHT", QColor(235, 242, 250), QColor(205, 222, 242), QColor(130, 160, 200), QColor(0, 0, 0)},
    {u"AURIC", QColor(96, 92, 84), QColor(72, 69, 62), QColor(40, 38, 34), QColor(245, 216, 137)},
    {u"CARBON", QColor(70, 70, 70), QColor(52, 52, 52), QColor(30, 30, 30), QColor(210, 210, 210)},
    {u"CHARCOALDARK", QColor(84, 84, 84), QColor(64, 64, 64), QColor(40, 40, 40), QColor(215, 215, 215)},
    {u"ICEBERG", QColor(246, 249, 252), QColor(214, 226, 238), QColor(150, 172, 196), QColor(0, 0, 0)},
    {u"LUNA", QColor(250, 252, 255), QColor(206, 224, 250), QColor(120, 150, 200), QColor(0, 0, 0)},
    {u"SLATECLASSICO", QColor(240, 240, 240), QColor(212, 212, 212), QColor(150, 150, 150), QColor(0, 0, 0)},
    {u"COBALTXEMEDIA", QColor(20, 40, 72), QColor(10, 22, 44), QColor(2, 8, 18), QColor(218, 218, 218)},
    {u"GLOSSY", QColor(72, 72, 72), QColor(30, 30, 30), QColor(10, 10, 10), QColor(230, 230, 230)},
    {u"JET", QColor(50, 50, 50), QColor(20, 20, 20), QColor(0, 0, 0), QColor(220, 220, 220)},
};

// Paints a splitter's handles in a style's colours: the handle, a lighter one under the mouse,
// and a grip of three dots in the middle.
class TSplitterHandlePainter : public QObject {
public:
    explicit TSplitterHandlePainter(QSplitter& splitter) : QObject(&splitter), FSplitter(splitter) {
        splitter.installEventFilter(this);
        watchHandles();
    }

    void setColors(const QColor& color, const QColor& hot, const QColor& grip) {
        FColor = color;
        FHot = hot;
        FGrip = grip;
        watchHandles();
        for (int i = 0; i < FSplitter.count(); ++i)
            FSplitter.handle(i)->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &FSplitter) {
            if (event->type() == QEvent::ChildAdded)
                watchHandles();
            return false;
        }
        auto* handle = qobject_cast<QSplitterHandle*>(watched);
        if (!handle)
            return false;
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
            handle->update();
            return false;
        case QEvent::Paint: {
            QPainter p(handle);
            const QRect r = handle->rect();
            p.fillRect(r, handle->underMouse() ? FHot : FColor);
            p.setPen(Qt::NoPen);
            p.setBrush(FGrip);
            const QPoint c = r.center();
            const bool across = FSplitter.orientation() == Qt::Horizontal;
            // Three squares of 2 by 2 pixels, 4 apart, along the handle: with the centre at y = 50
            // they lie around 46, 50 and 54. A horizontal splitter has upright handles, so there
            // the dots run downwards.
            for (int i = -1; i <= 1; ++i) {
                const QPoint dot = across ? QPoint(c.x(), c.y() + i * 4) : QPoint(c.x() + i * 4, c.y());
                p.drawRect(QRect(dot - QPoint(1, 1), QSize(2, 2)));
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    // Can run again at any time, as handles already in the list are skipped. The list holds
    // guarded pointers: one to a deleted handle turns null, so a new handle at the same address
    // still gets its filter.
    void watchHandles() {
        for (int i = 0; i < FSplitter.count(); ++i) {
            QSplitterHandle* handle = FSplitter.handle(i);
            if (handle && !FWatched.contains(handle)) {
                FWatched << handle;
                handle->installEventFilter(this);
            }
        }
    }

    QSplitter& FSplitter;
    QList<QPointer<QSplitterHandle>> FWatched;
    QColor FColor, FHot, FGrip;
};

// Draws a strip of tool buttons the way a menu bar is drawn: its empty area and its items come
// from the style (and skin) of the menu bar given, an item lit while the mouse is over it.
class TMenuBarLookPainter : public QObject {
public:
    // Only the buttons the strip holds at this moment get the filter, and setLook doesn't search
    // again, so the strip has to be filled before the first ApplyMenuBarLook.
    TMenuBarLookPainter(QWidget& strip, QMenuBar& look) : QObject(&strip), FStrip(strip), FLook(&look) {
        strip.installEventFilter(this);
        for (QToolButton* button : strip.findChildren<QToolButton*>())
            button->installEventFilter(this);
        strip.update();
    }
    ~TMenuBarLookPainter() override { FStrip.update(); }

    void setLook(QMenuBar& look) {
        FLook = &look;
        FStrip.update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The pointer turns null when the menu bar is destroyed; the strip and its buttons then
        // draw themselves.
        if (!FLook)
            return false;
        if (watched == &FStrip) {
            if (event->type() != QEvent::Paint)
                return false;
            QPainter p(&FStrip);
            QStyleOptionMenuItem opt;
            // Takes palette, direction and font metrics from the menu bar. The rectangle has to be
            // replaced afterwards, since initFrom fills in the menu bar's own.
            opt.initFrom(FLook);
            opt.rect = FStrip.rect();
            opt.menuRect = FStrip.rect();
            opt.menuItemType = QStyleOptionMenuItem::EmptyArea;
            // A skinned menu bar draws its background as a widget, a plain one as its empty area.
            FLook->style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, FLook);
            FLook->style()->drawControl(QStyle::CE_MenuBarEmptyArea, &opt, &p, FLook);
            return true;
        }
        auto* button = qobject_cast<QToolButton*>(watched);
        if (!button)
            return false;
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
            button->update();
            return false;
        case QEvent::Paint: {
            QPainter p(button);
            QStyleOptionMenuItem opt;
            opt.initFrom(FLook);
            opt.rect = button->rect();
            opt.menuRect = FStrip.rect();
            opt.text = button->text();
            opt.menuItemType = QStyleOptionMenuItem::Normal;
            opt.fontMetrics = button->fontMetrics();
            // Starts the state afresh: initFrom copied the menu bar's, and its mouse or focus
            // flags would otherwise show on the button.
            opt.state = QStyle::State_Enabled;
            if (button->underMouse() || button->isDown())
                opt.state |= QStyle::State_Selected;
            if (button->isDown())
                opt.state |= QStyle::State_Sunken;
            FLook->style()->drawControl(QStyle::CE_MenuBarItem, &opt, &p, FLook);
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget& FStrip;
    QPointer<QMenuBar> FLook;
};

} // namespace

void ApplyMenuBarLook(QWidget& strip, QMenuBar* look) {
    TMenuBarLookPainter* painter = nullptr;
    // A failed cast sets painter back to null, so after the loop it is either the strip's painter
    // or null.
    for (QObject* child : strip.children())
        if ((painter = dynamic_cast<TMenuBarLookPainter*>(child)))
            break;
    if (!look) {
        // Deleting the painter also takes its event filters away, and its destructor asks for the
        // repaint in the plain look.
        delete painter;
        return;
    }
    if (painter)
        painter->setLook(*look);
    else
        new TMenuBarLookPainter(strip, *look);
}

void ApplyGridColors(QTableView& grid, const TStyleColorSet& set, bool windowsStyle) {
    if (!grid.model() || grid.model()->columnCount() == 0)
        return;
    // The file list takes its colours through a routine of its own, so this test must come before
    // a general painter is attached.
    if (auto* fileGrid = qobject_cast<TFileListGrid*>(&grid)) {
        fileGrid->setStyleColors(set, windowsStyle);
        return;
    }
    TGridLook look = GridLookOf(set, C::GridCell);
    // GridLookOf leaves the frame colour invalid; with a valid one the painter draws the border.
    look.Frame = look.HeaderLines;
    TGridLookPainter::of(grid).setLook(look);
}

TPanelColors PanelColorsOf(const TStyleColorSet& set, bool bordered) {
    TPanelColors p;
    p.Background = set.color(C::PanelBackground);
    p.Header = set.color(C::PanelHeader);
    p.HeaderEnd = set.color(C::PanelHeaderEnd);
    p.HeaderText = set.color(C::PanelHeaderText);
    p.Hot = set.color(C::PanelHot);
    // The same colour at both ends gives a flat hot header; a bordered panel replaces the end and
    // the border colour below.
    p.HotEnd = set.color(C::PanelHot);
    p.HotBorder = set.color(C::PanelHot);
    p.Triangle = set.color(C::PanelTriangle);
    p.TriangleHot = set.color(C::PanelTriangleHot);
    p.Bordered = bordered;
    if (bordered) {
        p.Border = set.color(C::PanelBorder);
        p.BorderWidth = 1;
        p.HotEnd = PaleColor(set.color(C::PanelHot), set.percent());
        p.HotBorder = set.color(C::PanelHotBorder);
    } else {
        p.Border = set.color(C::PanelBorder);
        p.BorderWidth = 0;
    }
    return p;
}

void ApplyFlipPanelColors(TCollapsiblePanel& panel, const TStyleColorSet& set, bool bordered) {
    panel.setPanelColors(PanelColorsOf(set, bordered));
}

// The selector joins class and object name, as in "QGroupBox#options", so the rules don't reach
// other widgets nested in the panel. The object name must therefore be set before this call. All
// values go into one arg() call, which doesn't look for place markers in text it has just
// inserted. The top margin makes the room in which the title is drawn.
void ApplyHeaderPanelColors(QWidget& panel, const TStyleColorSet& set) {
    const auto c = [&set](C e) { return css(set.color(e)); };
    const QString cls = QString::fromLatin1(panel.metaObject()->className());
    setOwnSheet(panel, u"%1#%2 { background: %3; border: 1px solid %4; margin-top: 1.4em; }"
                       "%1#%2::title { subcontrol-origin: margin; left: 0; right: 0; padding: 2px 6px;"
                       " background: %5; border-bottom: 1px solid %4; }"_s.arg(
                           cls, panel.objectName(), c(C::HeaderPanelBackground), c(C::HeaderPanelBorder),
                           c(C::HeaderPanelHeader)));
}

void ApplyLinkLabelColors(QLabel& label, const TStyleColorSet& set) {
    QPalette pal = label.palette();
    pal.setColor(QPalette::Link, set.color(C::Link));
    pal.setColor(QPalette::LinkVisited, set.color(C::LinkVisited));
    // Has to follow the two-argument calls, which set their colour for all groups, Disabled
    // included.
    pal.setColor(QPalette::Disabled, QPalette::Link, set.color(C::LinkDisabled));
    label.setPalette(pal);
    // Rich-text links take their colour from the palette only when the text names none.
    label.setProperty("vidarroLinkHot", set.color(C::LinkHot));
}

void ApplyProgressBarColors(QProgressBar& bar, const TStyleColorSet& set) {
    // A TLevelProgressBar gets the whole set; the sheet for other bars has a single chunk, filled
    // with the first band's colours.
    if (auto* levels = qobject_cast<TLevelProgressBar*>(&bar)) {
        levels->setColorSet(set);
        return;
    }
    setOwnSheet(bar, u"QProgressBar { background: %1; border: 1px solid %2; color: %3; text-align: center; }"
                     "QProgressBar::chunk { background: %4; }"_s.arg(
                         css(set.color(C::ProgressBackground)), css(set.color(C::ProgressBorder)),
                         css(set.color(C::ProgressText)),
                         gradient(set.color(C::ProgressBand1), set.color(C::ProgressBand1End))));
}

// The rules name horizontal sliders only. The negative margin lets the thumb stand out above and
// below the groove. The disabled rules weigh the same as the hover rule, so they have to stay last
// to win while the mouse is over a disabled slider.
void ApplyTrackBarColors(QSlider& slider, const TStyleColorSet& set) {
    const auto c = [&set](C e) { return css(set.color(e)); };
    setOwnSheet(
        slider,
        u"QSlider::groove:horizontal { background: %1; border: 1px solid %2; height: 4px; }"
        "QSlider::sub-page:horizontal { background: %3; border: 1px solid %2; height: 4px; }"
        "QSlider::handle:horizontal { background: %4; border: 1px solid %5; width: 8px; margin: -6px 0; }"
        "QSlider::handle:horizontal:hover { background: %6; border: 1px solid %7; }"
        // A disabled track bar shows neither the progress nor the thumb in the accent colour, so
        // it does not look as if it could be moved.
        "QSlider::sub-page:horizontal:disabled { background: %1; border: 1px solid %2; }"
        "QSlider::handle:horizontal:disabled { background: %1; border: 1px solid %2; }"_s.arg(
            c(C::Track), c(C::TrackBorder), c(C::TrackProgress), c(C::Thumb), c(C::ThumbBorder),
            c(C::ThumbHot), c(C::ThumbHotBorder)));
}

void ApplySplitterColors(QSplitter& splitter, const TStyleColorSet& set) {
    // The handles paint themselves: a sheet on the splitter would re-polish every widget of
    // both sides (the whole settings panel) on each switch.
    TSplitterHandlePainter* painter = nullptr;
    // Looks for the painter of an earlier call, so that two of them don't paint the same handles.
    for (QObject* child : splitter.children())
        if ((painter = dynamic_cast<TSplitterHandlePainter*>(child)))
            break;
    if (!painter)
        painter = new TSplitterHandlePainter(splitter);
    painter->setColors(set.color(C::Splitter), set.color(C::SplitterHot), set.color(C::SplitterGrip));
}

void ApplyButtonStyle(QPushButton& button, const QString& styleName) {
    // The system look gets an empty scheme name, which matches no row and so falls through to the
    // last line, where an empty sheet removes what a previous style left.
    const QString scheme = IsWindowsStyle(styleName) ? QString() : ButtonSchemeName(styleName);
    for (const TButtonScheme& s : kButtonSchemes) {
        if (scheme != QStringView(s.Name))
            continue;
        // Hover passes both face colours through PaleColor; pressed swaps the two ends, so the
        // gradient runs the other way and the button looks pushed in.
        setOwnSheet(button,
                    u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 2px;"
                    " padding: 3px 10px; } QPushButton:hover { background: %4; }"
                    " QPushButton:pressed { background: %5; }"_s.arg(
                        gradient(s.Face, s.FaceEnd), css(s.Text), css(s.Border),
                        gradient(PaleColor(s.Face, 15), PaleColor(s.FaceEnd, 15)),
                        gradient(s.FaceEnd, s.Face)));
        return;
    }
    setOwnSheet(button, QString());
}

// findChildren goes through all levels below the window, so nested controls are reached too.
// Controls created later need another call.
void ApplyStyleToWindow(QWidget& window, const TActiveStyle& style) {
    for (QTableView* grid : window.findChildren<QTableView*>())
        ApplyGridColors(*grid, style.Colors, style.Windows);
    // Only labels that may hold rich text and contain a link tag are touched; a label given its
    // link later waits for the next call.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->textFormat() != Qt::PlainText && label->text().contains(u"<a "_s, Qt::CaseInsensitive))
            ApplyLinkLabelColors(*label, style.Colors);
    for (QProgressBar* bar : window.findChildren<QProgressBar*>())
        ApplyProgressBarColors(*bar, style.Colors);
    for (QSlider* slider : window.findChildren<QSlider*>())
        ApplyTrackBarColors(*slider, style.Colors);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        ApplyButtonStyle(*button, style.Name);
}
