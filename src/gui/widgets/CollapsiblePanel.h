#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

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

signals:
    void expandedChanged(bool expanded);

private:
    QToolButton* FTitleBar;
    QLabel* FSummary;
    QWidget* FContent;
    QVBoxLayout* FContentLayout;
    bool FExpanded = true;
};
