#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QToolBar;
class QToolButton;

// Keeps every button of a toolbar in view: when the texts under the icons make the bar wider
// than its room (long translations, a narrow window), the buttons of the given actions show
// their icons only, one after the other in the given order, until the bar fits; their texts
// stay in the tool tips. With room again the texts come back.
class TToolbarFit : public QObject {
public:
    TToolbarFit(QToolBar& bar, const QList<QAction*>& iconOnlyFirst);

    // Fits the bar to its present width.
    void refit();
    // The width the bar's items need as they are shown now.
    int neededWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* button(QAction* action) const;

    QToolBar& FBar;
    QList<QPointer<QAction>> FOrder;
    bool FFitting = false;
    bool FPending = false;
};
