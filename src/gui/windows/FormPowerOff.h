#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;
class TAppStrings;

// The countdown before the computer is powered off after a conversion: it counts down the
// seconds once a second and accepts itself at zero; Cancel (or closing it) rejects it.
class TFormPowerOff : public QDialog {
    Q_OBJECT
public:
    TFormPowerOff(const TAppStrings& strings, int seconds, QWidget* parent = nullptr);

    int secondsLeft() const { return FLeft; }
    // One second of the countdown.
    void tick();
    QString message() const;

private:
    void showLeft();

    const TAppStrings& FStrings;
    QLabel* FLabel;
    QPushButton* FCancel;
    QTimer FTimer;
    int FLeft;
    bool FDone = false;
};
