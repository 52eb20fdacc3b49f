#pragma once

#include <QCheckBox>
#include <QPoint>

#include <array>
#include <cstddef>

// A check box whose caption goes on to further lines when the box is given less than the width
// of its caption on one line. A wide box looks and measures like a plain check box; its smallest
// width is that of the indicator and the caption's longest word.
class TWrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TWrapCheckBox(const QString& text = {}, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // The caption as it is shown at the given width: its lines joined by line breaks.
    QString wrappedText(int width) const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // The box's size around a caption of that text, as the style makes it.
    QSize sizeForText(const QString& text) const;
    // Layouts ask for the same widths again and again while a profile loads; measuring text is
    // the costly part, so the last answers are kept until the caption, font or style changes.
    void dropMeasuresUnlessFor(const QString& caption) const;

    mutable QString FMeasuredText;
    mutable int FMinimumWidth = -1;
    // Width -> height for the few widths a layout tries in turn; the oldest is replaced.
    mutable std::array<QPoint, 4> FHeights;
    mutable std::size_t FNextHeight = 0;
};
