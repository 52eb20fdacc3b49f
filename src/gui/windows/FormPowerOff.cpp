/*
 * Shows a countdown dialog that stays on top and ends in one of two results: accepted when the
 * seconds run out, rejected by the button. The timer set up in the constructor drives tick(), and
 * showLeft() rewrites the label from FLeft after each change.
 */
#include "gui/windows/FormPowerOff.h"

#include "base/core/AppStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFormPowerOff::TFormPowerOff(const TAppStrings& strings, int seconds, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint), FStrings(strings),
      FLabel(new QLabel(this)), FCancel(new QPushButton(this)), FLeft(seconds) {
    setObjectName(u"FormPowerOff"_s);
    setWindowTitle(u"Vidarro"_s);
    FLabel->setObjectName(u"lblCountdown"_s);
    FLabel->setWordWrap(true);
    FLabel->setMinimumWidth(340);
    FCancel->setObjectName(u"btnCancel"_s);
    FCancel->setText(ExpandAppString(FStrings.Main.PowerOffCancel));
    FCancel->setDefault(true);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FCancel);
    layout->addLayout(buttons);
    FTimer.setInterval(1000);
    connect(&FTimer, &QTimer::timeout, this, &TFormPowerOff::tick);
    FTimer.start();
    // finished follows accept and reject alike, so a single handler ends the countdown; FDone then
    // keeps a direct call of tick() from changing anything.
    connect(this, &QDialog::finished, this, [this] {
        FTimer.stop();
        FDone = true;
    });
    showLeft();
}

QString TFormPowerOff::message() const {
    return FLabel->text();
}

void TFormPowerOff::showLeft() {
    FLabel->setText(ExpandAppString(FStrings.Main.PowerOffCountdown, QString::number(FLeft)));
}

void TFormPowerOff::tick() {
    if (FDone || FLeft <= 0)
        return;
    --FLeft;
    showLeft();
    // Starting from 2, the label goes 2, 1, 0, and the second tick accepts.
    if (FLeft <= 0) {
        FTimer.stop();
        accept();
    }
}
