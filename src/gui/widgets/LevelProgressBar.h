#pragma once

#include "base/style/StyleColorSet.h"

#include <QColor>
#include <QProgressBar>

#include <array>
#include <optional>

// The colours a level progress bar is drawn in.
struct TLevelBarColors {
    QColor Background;
    QColor Border;
    QColor Text;
    // The three level bands: colour (top) and gradient end (bottom).
    std::array<QColor, 3> Band;
    std::array<QColor, 3> BandEnd;

    static TLevelBarColors of(const TStyleColorSet& set);
    // The colours the bar is designed in: the system look's, and the bar's until the styles start.
    static TLevelBarColors designed();
    bool operator==(const TLevelBarColors&) const = default;
};

// A progress bar drawn by the program: its filled part runs through three level bands (the first
// third of the range, the second, the last), each a vertical gradient. Until it is given a colour
// set it paints in the active style's, so a style switch reaches it at the next repaint; before
// any style was applied, in its designed colours.
class TLevelProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TLevelProgressBar(QWidget* parent = nullptr);

    void setColorSet(const TStyleColorSet& set);
    // Back to the active style's colours.
    void clearColorSet();
    TLevelBarColors barColors() const;
    // The band (0 … 2) a value of the range falls in.
    int bandOf(int value) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TLevelBarColors> FColors;
};
