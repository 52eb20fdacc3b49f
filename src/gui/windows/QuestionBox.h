#pragma once

#include <QMessageBox>
#include <QString>

class TAppStrings;
class QWidget;

// The program's yes/no question box: its buttons read the active language's "Yes" and "No" from
// the string table, like every other text of the program, whatever language Qt's own buttons
// come in.
class TQuestionBox : public QMessageBox {
    Q_OBJECT
public:
    TQuestionBox(const TAppStrings& strings, const QString& title, const QString& text, bool yesByDefault,
                 QWidget* parent = nullptr);

    // Shows the box and waits for the answer: true for "Yes".
    bool ask();
};
