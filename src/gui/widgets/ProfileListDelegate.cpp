/*
 * Decides how a profile entry looks and draws it. paint() serves the open list and reads the
 * entry's own colours from the model; the closed combo box calls the static paintItem() directly,
 * so both share one drawing path. paintItem() gets colours, cleaned text and weight from
 * entryLook(), then adds gradient, top line and text. In entryLook() later steps override earlier
 * ones, so their order sets the priority.
 */
#include "gui/widgets/ProfileListDelegate.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Stands for "no own colour" wherever an entry's colour value is passed or missing from the model.
constexpr int White = 16777215;

// Red sits in the low byte, the reverse of Qt's QRgb: 255 is pure red and 16711680 (0xFF0000) pure
// blue.
QColor iniColor(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// "[clb=255,000,000]": three three-digit numbers separated by one character each.
bool readMark(const QString& text, const QString& mark, QColor& color) {
    // Just the first occurrence of the mark counts. On any failure color keeps its value, which
    // lets the caller pass in the base colour as the default.
    const qsizetype at = text.indexOf(mark);
    if (at < 0)
        return false;
    const QString body = text.mid(at + mark.size(), 11);
    if (body.size() < 11)
        return false;
    bool okR = false, okG = false, okB = false;
    // The numbers start at offsets 0, 4 and 8; the characters at 3 and 7 are skipped unchecked, so
    // "255,000,000" and "255;000;000" read alike.
    const int r = body.mid(0, 3).toInt(&okR);
    const int g = body.mid(4, 3).toInt(&okG);
    const int b = body.mid(8, 3).toInt(&okB);
    if (!okR || !okG || !okB)
        return false;
    // Three digits can reach 999, which QColor would reject as invalid.
    color = QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    return true;
}

} // namespace

TProfileListDelegate::TProfileListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

TProfileListDelegate::TEntryLook TProfileListDelegate::entryLook(int index, const QString& text, int bgColor,
                                                                 int fontColor, bool selected,
                                                                 const TListColorSet& colors) {
    TEntryLook look;
    look.bold = index == 1;
    // The first word decides, in any letter case: "Carbon Extra" becomes "CARBON".
    const QString family = colors.StyleName.trimmed().section(u' ', 0, 0).toUpper();
    if (family == u"AURIC"_s) {
        look.background = QColor(63, 63, 63);
        look.text = GreyColor(220);
    } else if (family == u"CARBON"_s) {
        look.background = GreyColor(25);
        look.text = GreyColor(220);
    } else if (family == u"CHARCOAL"_s) {
        look.background = GreyColor(35);
        look.text = GreyColor(220);
    } else if (family == u"ICEBERG"_s || family == u"LUNA"_s || family == u"SILVER"_s ||
               family == u"SLATE"_s || colors.WindowsStyle) {
        // An empty or unlisted style name also lands here when WindowsStyle is set.
        look.background = Qt::white;
        look.text = colors.WindowText;
    } else if (family == u"TABLETDARK"_s) {
        look.background = QColor(44, 50, 78);
        look.text = GreyColor(220);
    } else if (family == u"COBALT"_s) {
        look.background = QColor(4, 7, 14);
        look.text = Qt::white;
    } else {
        look.background = GreyColor(91);
        look.text = Qt::white;
    }
    readMark(text, u"[clb="_s, look.background);
    readMark(text, u"[clf="_s, look.text);
    // The two colours replace the marks' as a pair: a bgColor of 255 with a white fontColor gives
    // white text on red. The first two rows ignore their own colours.
    if (index >= 2 && (bgColor != White || fontColor != White)) {
        look.background = iniColor(bgColor);
        look.text = iniColor(fontColor);
    }
    static const QRegularExpression firstMark(u"\\[cl[bf]="_s);
    // Everything from the first mark on is dropped, even if the mark could not be read: "Fast
    // [clb=1] x" shows as "Fast" in the base colours.
    const qsizetype cut = text.indexOf(firstMark);
    look.shownText = (cut >= 0 ? text.left(cut) : text).trimmed();
    // Comes after marks and own colours so that the selection stays visible on any entry.
    if (selected) {
        look.background = colors.Highlight;
        look.text = colors.HighlightText;
    }
    // Runs last and so darkens the highlight of a selected entry too.
    if (family == u"COBALT"_s || family == u"TABLETDARK"_s)
        look.background = DarkenColor(look.background, 26);
    else if (colors.DarkStyle)
        look.background = DarkenColor(look.background, 10);
    return look;
}

void TProfileListDelegate::paintItem(QPainter& painter, const QRect& rect, int index, const QString& text,
                                     int bgColor, int fontColor, bool selected, bool open,
                                     const TListColorSet& colors, const QFont& font) {
    const TEntryLook look = entryLook(index, text, bgColor, fontColor, selected, colors);
    // bottomLeft() is the last row inside the rectangle; one more pixel makes the gradient span
    // the full height.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft() + QPoint(0, 1));
    gradient.setColorAt(0, selected ? look.background : BrightenColor(look.background, 4));
    gradient.setColorAt(1, selected ? DarkenColor(look.background, 15) : look.background);
    // The view uses this painter for other rows too, so pen and font must be put back at the end.
    painter.save();
    painter.fillRect(rect, gradient);
    if (open) {
        painter.setPen(DarkenColor(look.background, 6));
        painter.drawLine(rect.topLeft(), rect.topRight());
    }
    QFont f = font;
    f.setBold(look.bold);
    painter.setFont(f);
    painter.setPen(look.text);
    const QRect textRect = rect.adjusted(4, open ? 2 : 3, -2, 0);
    // Qt::TextSingleLine would turn line breaks into spaces, so multi-line names are drawn without
    // it, from the top.
    if (look.shownText.contains(u'\n'))
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, look.shownText);
    else
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs,
                         look.shownText);
    painter.restore();
}

void TProfileListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QVariant bg = index.data(BgColorRole);
    const QVariant fg = index.data(FontColorRole);
    paintItem(*painter, option.rect, index.row(), index.data().toString(), bg.isValid() ? bg.toInt() : White,
              fg.isValid() ? fg.toInt() : White, option.state & QStyle::State_Selected, true, FColors,
              option.font);
}

QSize TProfileListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Width comes from the base class, height from setItemHeight(). A view already laid out must
    // measure again after a change, as TProfileComboBox::setItemHeight() makes it do.
    size.setHeight(FItemHeight);
    return size;
}
