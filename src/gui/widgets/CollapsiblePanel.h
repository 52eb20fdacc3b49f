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
// bar shows the title at the left and a short summary at the right end.
class TCollapsiblePanel : public QWidget {
    Q_OBJECT
public:
    TCollapsiblePanel(const QString& name, const QString& title, QWidget* parent = nullptr);

    QWidget* content() const { return FContent; }
    QVBoxLayout* contentLayout() const { return FContentLayout; }

    QString title() const;
    void setTitle(const QString& title);
    QString summary() const;
    void setSummary(const QString& summary);

    bool isExpanded() const { return FExpanded; }
    void setExpanded(bool expanded);
    void toggle() { setExpanded(!FExpanded); }

    static constexpr int TitleHeight = 22;

    void setPanelColors(const TPanelColors& colors);
    const TPanelColors& panelColors() const { return FColors; }

signals:
    void expandedChanged(bool expanded);

private:
    QToolButton* FTitleBar;
    QLabel* FSummary;
    QWidget* FContent;
    QVBoxLayout* FContentLayout;
    bool FExpanded = true;
    TPanelColors FColors;
};
