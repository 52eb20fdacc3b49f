#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// The start-up window: the product name and the step of start-up in progress, on a diagonal
// gradient whose second colour is turned round the colour wheel by a random angle.
class TFormSplash : public QWidget {
    Q_OBJECT

public:
    explicit TFormSplash(QWidget* parent = nullptr);
    // Shows `text` and lets the interface process pending events.
    void SetStatus(const QString& text);
    QString status() const;
    QColor gradientEnd() const { return FEnd; }

    // Turns `color` by `degrees` in the HSL model, the hue wrapped into 0 ... 360.
    static QColor turnHue(const QColor& color, int degrees);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FStart{29, 29, 29};
    QColor FEnd;
    QLabel* FAppName;
    QLabel* FStatus;
};
