#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

// The colours a panel's title bar and content are drawn in.
struct TPanelColors {
    QColor Background;        // of the content; invalid: the window's own
    QColor Header, HeaderEnd; // gradient
    QColor Border;            // bordered look
    QColor HeaderText;
    QColor Hot, HotEnd, HotBorder; // the title bar under the mouse
    QColor Triangle, TriangleHot;
    bool Bordered = false; // a full gradient with a border; else a gradient in the top part only
    int BorderWidth = 0;

    // The panel as designed: what the system look shows.
    static TPanelColors designed();
};

// A settings panel with a title bar: a click on the bar expands or collapses the content; the
// bar shows the title at the left and a short summary at the right end. The title always shows
// whole (the bar asks for its width); the summary takes the room left beside it, shortened with
// an ellipsis when it needs more (the bar's hint then shows it whole).
class TCollapsiblePanel : public QWidget {
    Q_OBJECT
public:
    TCollapsiblePanel(const QString& name, const QString& title, QWidget* parent = nullptr);

    QWidget* content() const { return FContent; }
    QVBoxLayout* contentLayout() const { return FContentLayout; }

    QString title() const;
    void setTitle(const QString& title);
    // The whole summary, also while the bar shows it shortened.
    QString summary() const;
    void setSummary(const QString& summary);
    // What the bar shows of the summary.
    QString shownSummary() const;

    bool isExpanded() const { return FExpanded; }
    void setExpanded(bool expanded);
    void toggle() { setExpanded(!FExpanded); }

    static constexpr int TitleHeight = 22;
    // Where the title's text starts in the bar, right of the triangle; the summary keeps
    // SummaryMargin from the bar's right end and SummaryGap from the title.
    static constexpr int TitleTextLeft = 22;
    static constexpr int SummaryMargin = 8;
    static constexpr int SummaryGap = 12;
    // The right end of the title's text in the bar.
    int titleTextRight() const;

    void setPanelColors(const TPanelColors& colors);
    const TPanelColors& panelColors() const { return FColors; }

signals:
    void expandedChanged(bool expanded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the summary at the bar's right end, shortened to the room beside the title.
    void placeSummary();

    QToolButton* FTitleBar;
    QLabel* FSummary;
    QString FSummaryText;
    QWidget* FContent;
    QVBoxLayout* FContentLayout;
    bool FExpanded = true;
    TPanelColors FColors;
};
