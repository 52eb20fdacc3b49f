/*
 * Lays out items in rows, like words in a paragraph, with an optional trailing group kept together
 * at the right end of the last row. Items are collected in FEntries with their break and group
 * marks. arrange() does the row work for both questions and placement: heightForWidth() runs it
 * without moving anything, setGeometry() runs it with apply set, so the measured height and the
 * real rows agree.
 */
#include "gui/widgets/WrapRowLayout.h"

#include <QStyle>
#include <QWidget>

TWrapRowLayout::TWrapRowLayout(QWidget* parent) : QLayout(parent) {}

TWrapRowLayout::~TWrapRowLayout() {
    // The layout owns its items; takeAt() answers null once the list is empty, which ends the
    // loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TWrapRowLayout::addRowBreak() {
    // The break is a mark on the item before it, so a call made before the first item has no
    // effect.
    if (!FEntries.isEmpty())
        FEntries.last().breakAfter = true;
    invalidate();
}

void TWrapRowLayout::beginTrailingGroup() {
    // Affects items added from now on; those already added stay in the leading rows.
    FTrailing = true;
}

void TWrapRowLayout::setRowSpacing(int spacing) {
    FRowSpacing = spacing;
    invalidate();
}

void TWrapRowLayout::addItem(QLayoutItem* item) {
    FEntries.append({item, false, FTrailing});
    invalidate();
}

int TWrapRowLayout::count() const {
    return int(FEntries.size());
}

QLayoutItem* TWrapRowLayout::itemAt(int index) const {
    return index >= 0 && index < FEntries.size() ? FEntries.at(index).item : nullptr;
}

QLayoutItem* TWrapRowLayout::takeAt(int index) {
    if (index < 0 || index >= FEntries.size())
        return nullptr;
    QLayoutItem* item = FEntries.takeAt(index).item;
    invalidate();
    return item;
}

Qt::Orientations TWrapRowLayout::expandingDirections() const {
    return {};
}

bool TWrapRowLayout::hasHeightForWidth() const {
    return true;
}

int TWrapRowLayout::heightForWidth(int width) const {
    // The rows depend on the width alone, so a rectangle of height 0 is enough for measuring.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize TWrapRowLayout::sizeHint() const {
    // As wide as the rows are when nothing has to wrap.
    int width = 0;
    int row = 0;
    int trailing = 0;
    for (const TEntry& e : FEntries) {
        if (e.item->isEmpty())
            continue;
        const int w = e.item->sizeHint().width();
        // The trailing group has a sum of its own, which a row break does not reset.
        int& sum = e.trailing ? trailing : row;
        sum += (sum > 0 ? spacing() : 0) + w;
        if (e.breakAfter) {
            width = std::max(width, row);
            row = 0;
        }
    }
    // The last leading row shares its line with the trailing group: a row of 100 and a group of 40
    // with spacing 6 need 146.
    width = std::max(width, row + (row > 0 && trailing > 0 ? spacing() : 0) + trailing);
    const QMargins m = contentsMargins();
    width += m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize TWrapRowLayout::minimumSize() const {
    // The widest item, and the trailing group, which stays on one row; the height of the rows
    // follows the width given (heightForWidth).
    int widest = 0;
    int trailing = 0;
    int tallest = 0;
    for (const TEntry& e : FEntries) {
        if (e.item->isEmpty())
            continue;
        tallest = std::max(tallest, e.item->minimumSize().height());
        // Trailing items count with their full size hints, because they never wrap among
        // themselves.
        if (e.trailing)
            trailing += (trailing > 0 ? spacing() : 0) + e.item->sizeHint().width();
        else
            widest = std::max(widest, e.item->minimumSize().width());
    }
    const QMargins m = contentsMargins();
    return {std::max(widest, trailing) + m.left() + m.right(), tallest + m.top() + m.bottom()};
}

void TWrapRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int TWrapRowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    // The rows of the leading items: each a list of (item, width).
    struct TRow {
        QList<QPair<QLayoutItem*, int>> items;
        int width = 0;
        int height = 0;
    };
    QList<TRow> rows(1);
    bool breakPending = false;
    auto place = [&](TRow& row, QLayoutItem* item) {
        const QSize hint = item->sizeHint();
        // An item wider than the whole area is cut to the area's width.
        const int w = std::min(hint.width(), area.width());
        row.width += (row.items.isEmpty() ? 0 : gap) + w;
        row.height = std::max(row.height, hint.height());
        row.items.append({item, w});
    };
    TRow trailing;
    for (const TEntry& e : FEntries) {
        if (e.item->isEmpty())
            continue;
        if (e.trailing) {
            place(trailing, e.item);
            continue;
        }
        const int w = e.item->sizeHint().width();
        // An item that does not fit starts a new row, unless the row is still empty. With an area
        // of 200 and a gap of 6, a row of 120 takes an item of 74 but not one of 80.
        if (breakPending || (!rows.last().items.isEmpty() && rows.last().width + gap + w > area.width()))
            rows.append(TRow());
        breakPending = e.breakAfter;
        place(rows.last(), e.item);
    }
    if (!trailing.items.isEmpty()) {
        TRow& last = rows.last();
        // The group moves as a whole: if it does not fit beside the last leading row, it gets a
        // row of its own.
        if (!last.items.isEmpty() && last.width + gap + trailing.width > area.width())
            rows.append(TRow());
    }
    int y = area.top();
    int total = 0;
    for (int r = 0; r < rows.size(); ++r) {
        TRow& row = rows[r];
        const bool withTrailing = r == rows.size() - 1 && !trailing.items.isEmpty();
        const int height = std::max(row.height, withTrailing ? trailing.height : 0);
        // A row without height, such as the initial one when there are no visible items, adds
        // neither height nor spacing.
        if (height == 0)
            continue;
        if (apply) {
            QWidget* owner = parentWidget();
            auto put = [&](QLayoutItem* item, int x, int w) {
                // An item gets at most its hinted height and is centred in the row: 20 in a row of
                // 30 starts 5 lower.
                const int h = std::min(item->sizeHint().height(), height);
                QRect g(x, y + (height - h) / 2, w, h);
                // Positions are worked out from left to right; this mirrors them within the area
                // for right-to-left languages.
                if (owner)
                    g = QStyle::visualRect(owner->layoutDirection(), area, g);
                item->setGeometry(g);
            };
            int x = area.left();
            for (const auto& [item, w] : std::as_const(row.items)) {
                put(item, x, w);
                x += w + gap;
            }
            if (withTrailing) {
                // QRect::right() is the last pixel inside, hence the 1: an area from 0 with width
                // 200 and a group of 50 gives x = 150.
                x = area.right() + 1 - trailing.width;
                for (const auto& [item, w] : std::as_const(trailing.items)) {
                    put(item, x, w);
                    x += w + gap;
                }
            }
        }
        // Spacing goes only between rows: heights 20 and 24 with a row spacing of 4 make 48.
        total += (total > 0 ? FRowSpacing : 0) + height;
        y += height + FRowSpacing;
    }
    const QMargins m = contentsMargins();
    return total + m.top() + m.bottom();
}
