#pragma once

#include "base/core/LangIniList.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TAppStrings;
class TFormMain;
class TStyleManager;
struct TAppParams;

// The options window: the file list's looks, the analysis mode, chapter splitting, language and
// visual style. It has no OK or Cancel; every change applies at once, and the main settings file
// keeps it when the program closes.
class TFormOptions : public QDialog {
    Q_OBJECT
public:
    TFormOptions(TFormMain& mainWindow, TAppParams& ap, TAppStrings& strings, TStyleManager& styles,
                 QWidget* parent = nullptr);

    // Loads every control from the main window and TAppParams; the change handlers ignore it.
    void InitControls();
    void InitCbLanguage();
    void InitCbVisualStyles();
    void SetLang();
    void SetStyleColors(const QString& styleName);

    // Where "Create shortcut on the Desktop" writes; the user's desktop folder unless a test says.
    QString desktopFolder;

    QComboBox* cbFileListFont = nullptr;
    QSpinBox* udFileListFontSize = nullptr;
    QSpinBox* udFileListRowHeight = nullptr;
    QCheckBox* chFileListAllowRowMoving = nullptr;
    QCheckBox* chFileListAllowColumnMoving = nullptr;
    QCheckBox* chFileListGridLines = nullptr;
    QCheckBox* chFileListFooter = nullptr;
    QCheckBox* chFileListRowIndicator = nullptr;
    QCheckBox* chFileListIconClickOpen = nullptr;
    QComboBox* cbFileListFileAnalysis = nullptr;
    QCheckBox* chSplitChapters = nullptr;
    QComboBox* cbLanguage = nullptr;
    QComboBox* cbVisualStyles = nullptr;
    QPushButton* btnCreateShortcutOnDesktop = nullptr;
    QPushButton* btnOK = nullptr;
    QGroupBox* pnFileList = nullptr;

signals:
    // The language changed: the windows apply the texts of the new table.
    void languageChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    void fontChanged();
    void fontSizeChanged(int size);
    void rowHeightChanged(int height);
    void languageChosen(int index);
    void styleChosen(int index);
    void selectActiveStyle();
    void createShortcut();

    TFormMain& FMain;
    TAppParams& FAp;
    TAppStrings& FStrings;
    TStyleManager& FStyles;
    TLangIniList FLangList;
    bool FUpdating = false;
    QLabel* FLblFont = nullptr;
    QLabel* FLblFontSize = nullptr;
    QLabel* FLblRowHeight = nullptr;
    QLabel* FLblAnalysis = nullptr;
    QLabel* FLblStyle = nullptr;
    QGroupBox* FGbLanguage = nullptr;
};
