#pragma once

#include <QColor>
#include <QFrame>

class QGridLayout;
class QLabel;

// A framed panel with an optional header strip holding its title, drawn by the program in the
// colours it is given (the audio encoders' option panels).
class THeaderPanel : public QFrame {
    Q_OBJECT
public:
    struct TColors {
        QColor Background;
        QColor Header;
        QColor Border; // the frame and the line under the header
        QColor Text;   // invalid: the window's text colour
        bool operator==(const TColors&) const = default;
    };

    explicit THeaderPanel(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    QGridLayout* contentGrid() const { return FGrid; }
    void setColors(const TColors& colors);
    const TColors& colors() const { return FColors; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* FTitle;
    QGridLayout* FGrid;
    TColors FColors;
};
