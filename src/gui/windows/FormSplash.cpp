/*
 * Shows a small frameless splash window, centred on the primary screen, with the program name
 * above a status line. paintEvent() fills it with a diagonal gradient from FStart to FEnd, and
 * FEnd gets a random hue when the window is created. SetStatus() changes the status line while the
 * window is up.
 */
#include "gui/windows/FormSplash.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QVBoxLayout>

// Turns the hue and keeps saturation and lightness. A grey has hue -1, taken as 0. In C++ the
// remainder of a negative number is negative, so 360 is added: hue 10 turned by -30 gives -20,
// then 340.
QColor TFormSplash::turnHue(const QColor& color, int degrees) {
    const QColor hsl = color.toHsl();
    const int hue = ((hsl.hslHue() < 0 ? 0 : hsl.hslHue()) + degrees) % 360;
    return QColor::fromHsl((hue + 360) % 360, hsl.hslSaturation(), hsl.lightness()).toRgb();
}

TFormSplash::TFormSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FEnd(turnHue(QColor(91, 64, 89), int(QRandomGenerator::global()->bounded(360)))),
      FAppName(new QLabel(this)), FStatus(new QLabel(this)) {
    setObjectName(QStringLiteral("FormSplash"));
    setFixedSize(447, 163);
    FAppName->setObjectName(QStringLiteral("lblAppName"));
    FAppName->setText(QStringLiteral("Vidarro"));
    QFont big = FAppName->font();
    big.setPointSize(26);
    big.setBold(true);
    FAppName->setFont(big);
    FStatus->setObjectName(QStringLiteral("lblStatus"));
    FStatus->setWordWrap(true);
    for (QLabel* label : {FAppName, FStatus}) {
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        auto* shadow = new QGraphicsDropShadowEffect(label);
        shadow->setOffset(1, 1);
        shadow->setBlurRadius(2);
        shadow->setColor(Qt::black);
        label->setGraphicsEffect(shadow);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(FAppName);
    layout->addStretch();
    layout->addWidget(FStatus);
    FStatus->setText(QStringLiteral("Please wait..."));
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TFormSplash::SetStatus(const QString& text) {
    FStatus->setText(text);
    // Lets the new text be painted even while the caller keeps the main thread busy; other waiting
    // events are handled here too, so their handlers can run before SetStatus() returns.
    QApplication::processEvents();
}

QString TFormSplash::status() const {
    return FStatus->text();
}

void TFormSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0.0, FStart);
    gradient.setColorAt(1.0, FEnd);
    painter.fillRect(rect(), gradient);
}
