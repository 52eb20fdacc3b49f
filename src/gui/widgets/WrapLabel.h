#pragma once

#include <QLabel>

// A label that asks for the width of its text on one line and goes on to further lines, at word
// breaks, when a layout gives it less. (A plain word-wrapping label asks for a narrow block of
// lines even where one line would fit.)
class TWrapLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWrapLabel(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
};
