#pragma once

#include <QComboBox>

// A drop-down list whose pop-up takes a new palette only when it next opens. A plain combo box
// hands every palette change on to its pop-up (a window of its own with a list, scroll bars and
// scrollers) at once; with a hundred lists on the settings panel that made up most of the cost
// of switching the visual style.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    // The pop-up's palette waits for the next opening.
    bool popupPaletteStale() const { return FPopupPaletteStale; }

protected:
    void changeEvent(QEvent* event) override;

private:
    bool FPopupPaletteStale = false;
};
