#pragma once

#include "base/update/VersionCheck.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TAppStrings;
class TVersionDownloader;
struct TUpdateSettings;

// The update check window: fetches the version file, compares its latest version with the
// program's and offers the download page when a newer one exists. Every failure ends in the
// failure status within the downloader's time limit.
class TFormCheckUpdate : public QDialog {
    Q_OBJECT

public:
    TFormCheckUpdate(const TAppStrings& strings, const TUpdateSettings& settings, QWidget* parent = nullptr);

    // Clears the status, shows the window and runs "Check now" 1000 ms later.
    void showAndCheck();
    // "Check now": the check itself; `checkFinished` follows.
    void checkNow();
    void SetLang();
    void setTimeoutMs(int ms);

    TUpdateStatus status() const { return FStatus; }
    QString statusText() const;
    QString latestVersion() const;
    bool downloadVisible() const;
    bool checkEnabled() const;

signals:
    void checkFinished();

protected:
    // A new language of the string table: SetLang.
    void changeEvent(QEvent* event) override;

private:
    void clearStatus();
    void setStatus(TUpdateStatus status);
    void onDownloaded(const QString& text);

    const TAppStrings& FStrings;
    const TUpdateSettings& FSettings;
    TUpdateStatus FStatus = TUpdateStatus::StatusNone;
    TVersionDownloader* FDownloader;
    QTimer FAutoCheck;
    QLabel* FUserVersionDesc;
    QLabel* FUserVersion;
    QLabel* FLatestVersionDesc;
    QLabel* FLatestVersion;
    QPlainTextEdit* FMemo;
    QPushButton* FCheckNow;
    QPushButton* FDownload;
    QPushButton* FClose;
};
