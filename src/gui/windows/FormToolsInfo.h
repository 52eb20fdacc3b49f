#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TAppStrings;
struct TAppParams;

// The tools information window: the files of the FFmpeg programs, the MediaInfo library and
// the FFmpeg libraries with their sizes, checksums, binary types and versions.
class TFormToolsInfo : public QDialog {
    Q_OBJECT

public:
    TFormToolsInfo(TAppParams& ap, const TAppStrings& strings, QWidget* parent = nullptr);

    // Builds the text anew from the located tools and shows it.
    void refresh();
    // Builds the text, puts it into the window and shows the window.
    void showToolsInfo();
    QString text() const;
    void SetLang();

protected:
    // A new language of the string table: SetLang.
    void changeEvent(QEvent* event) override;

private:
    TAppParams& FAp;
    const TAppStrings& FStrings;
    QPlainTextEdit* FMemo;
    QPushButton* FClose;
};
