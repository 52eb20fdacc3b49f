/*
 * Watches a toolbar through an event filter and, after a change that can alter its room or its
 * buttons, queues a refit through the event loop. The refit first gives the listed buttons the
 * bar's own style, then turns them to icons in order, measuring the bar again before each.
 * FPending merges a burst of events into one queued call, and FFitting keeps a refit from starting
 * inside another.
 */
#include "gui/widgets/ToolbarFit.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The bar is the parent, so this object is deleted with it. An action deleted earlier turns null
// in FOrder, and button() answers null for it.
TToolbarFit::TToolbarFit(QToolBar& bar, const QList<QAction*>& iconOnlyFirst) : QObject(&bar), FBar(bar) {
    for (QAction* a : iconOnlyFirst)
        FOrder << a;
    bar.installEventFilter(this);
}

QToolButton* TToolbarFit::button(QAction* action) const {
    if (!action)
        return nullptr;
    if (auto* b = qobject_cast<QToolButton*>(FBar.widgetForAction(action)))
        return b;
    // A button of its own placed on the bar, showing the action.
    for (QToolButton* b : FBar.findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->defaultAction() == action)
            return b;
    return nullptr;
}

int TToolbarFit::neededWidth() const {
    int width = 0;
    int items = 0;
    for (QAction* a : FBar.actions()) {
        if (!a->isVisible())
            continue;
        if (QWidget* w = FBar.widgetForAction(a)) {
            // Size hints follow the button style at once, while the real geometry changes only
            // when the bar is laid out again.
            width += w->sizeHint().width();
            ++items;
        }
    }
    const QStyle* style = FBar.style();
    const int spacing = style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &FBar);
    const int margin = style->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, &FBar) +
                       style->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &FBar);
    const QMargins contents = FBar.contentsMargins();
    return width + spacing * qMax(0, items - 1) + 2 * margin + contents.left() + contents.right();
}

void TToolbarFit::refit() {
    // Cleared before the work, so a change that arrives meanwhile can queue another refit.
    FPending = false;
    if (FFitting)
        return;
    FFitting = true;
    // Without this reset, buttons once reduced to icons would never get their texts back.
    for (const QPointer<QAction>& a : std::as_const(FOrder))
        if (QToolButton* b = button(a))
            b->setToolButtonStyle(FBar.toolButtonStyle());
    const int room = FBar.width();
    for (const QPointer<QAction>& a : std::as_const(FOrder)) {
        if (neededWidth() <= room)
            break;
        if (QToolButton* b = button(a))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    FFitting = false;
}

bool TToolbarFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FBar) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ActionChanged:
        case QEvent::LanguageChange:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // After the bar has handled the change: its buttons' texts and sizes are then new.
            if (!FPending) {
                FPending = true;
                QTimer::singleShot(0, this, &TToolbarFit::refit);
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
