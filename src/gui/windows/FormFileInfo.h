#pragma once

#include "base/core/WriteResult.h"
#include "base/media/ChecksumJob.h"
#include "base/media/VideoFileInfo.h"
#include "base/state/FileInfoSettings.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAppStrings;
class TFFProbe;
class THexView;
class TJsonHighlighter;
class TKindRowDelegate;
class TQepMemIniFile;
struct TAppParams;

// The file information window: the summary of one probed file with a chosen video and audio
// stream, its raw stream lines, checksums, the MediaInfo reports, the ffprobe report and tree and
// a hexadecimal view; it copies or saves all of it as a plain-text report. The slow parts (the
// MediaInfo reports, ffprobe, the checksums) are read side by side off the GUI thread and each
// fills its page when it arrives, in whatever order that is.
class TFormFileInfo : public QWidget {
    Q_OBJECT

public:
    // The parts read off the GUI thread.
    enum class TDetailPart { MediaInfo, FFprobe };
    TFormFileInfo(TAppParams& ap, const TAppStrings& strings, QWidget* parent = nullptr);
    ~TFormFileInfo() override;

    // Fills the window from `info`; stream numbers are 1-based (below 1 means the first). The
    // detail pages and checksums already read, or being read, for the same unchanged file stay.
    void UpdateList(const TVideoFileInfo& info, int audioStreamNo, int videoStreamNo);
    // Shows `fileName` with streams 1 and 1: its record is probed while the detail pages and the
    // checksums are read beside it; the record shown stands for the same unchanged file.
    void ShowFile(const QString& fileName);
    // The plain-text report of the file shown (probed again when it changed since it was shown).
    QString GetInfoAsText();
    void FillDetailList(const TFFProbe& probe);
    void ClearAll();
    void SetLang();
    void SetStyleColors(const QString& styleName);
    void SaveSettingsToIni(TQepMemIniFile& ini);
    void LoadSettingsFromIni(const TQepMemIniFile& ini);
    // The window's size and pages as its settings section keeps them / applies such values.
    TFileInfoSettings settings() const;
    void applySettings(const TFileInfoSettings& settings);

    // The text of the tools information for the report; by default the tools list of the
    // located tools.
    void setToolsInfoProvider(std::function<QString()> provider) { FToolsInfo = std::move(provider); }
    // Writes the report to `fileName` as UTF-8 with a byte-order mark; false when it failed.
    TWriteResult saveReport(const QString& fileName);
    QString proposedReportName() const;
    QString shownFile() const;
    // True while the MediaInfo and ffprobe pages or the checksums are still being read.
    bool isReading() const;
    // Called on the reading thread with each part of `file` once it is read, before it is
    // handed to the window (tests hold a part back with it to choose the order of arrival).
    void setPartReadHook(std::function<void(TDetailPart part, const QString& file)> hook) {
        FPartReadHook = std::move(hook);
    }

signals:
    void basicInfoShown(); // UpdateList has filled the basic page
    void mediaInfoReady(); // the MediaInfo page is filled
    void probeReady();     // the ffprobe page is filled
    void detailsReady();   // both of them are filled
    void checksumsReady(); // the checksum labels are filled

protected:
    // A new language of the string table: SetLang.
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A file as it was when it was read: a changed size or time means a new read.
    struct TFileStamp {
        QString Path;
        qint64 Size = -1;
        QDateTime Modified;
        bool isValid() const { return !Path.isEmpty(); }
        bool operator==(const TFileStamp&) const = default;
    };
    static TFileStamp stampOf(const QString& fileName);
    struct TMediaInfoPart;
    struct TProbePart;
    class TProbeItems;
    void buildUi();
    static QGridLayout* newForm(QWidget* parent);
    QLabel* addRow(QGridLayout* form, const QString& key, QList<QLabel*>& values);
    void setMediaInfoView(const QString& name);
    void onStreamChosen();
    void startDetails(const QString& fileName);
    void startReading(const TFileStamp& stamp);
    // The detail pages and checksums are (being) read for `stamp` in the colours now in use.
    bool detailsReadFor(const TFileStamp& stamp) const;
    void announceKeptDetails();
    void clearBasicPage();
    void clearDetailPages();
    // The record of the file shown while the file is unchanged, else null.
    std::shared_ptr<const TVideoFileInfo> currentRecord() const;
    void probeRecord(const QString& fileName, int audioStreamNo, int videoStreamNo);
    // UpdateList; with `announceKept` the signals of pages kept from before follow again.
    void fill(const TVideoFileInfo& info, int audioStreamNo, int videoStreamNo, bool announceKept);
    void fitWidthToValues();
    void applyMediaInfo(const TMediaInfoPart& part);
    void applyProbe(const TProbePart& part);
    void partDone();
    void setProbeTree(const QList<QTreeWidgetItem*>& roots);
    void onChecksums(const QString& fileName, const TFileChecksums& result);
    void copyReport();
    void saveReportAs();
    QString caption(const QString& key) const;
    void updateCaption();

    TAppParams& FAp;
    const TAppStrings& FStrings;
    TFileInfoSettings FSettings;
    std::function<QString()> FToolsInfo;
    bool FFilling = false;
    bool FDark = false;
    quint64 FDetailsGeneration = 0;
    TFileStamp FDetailsStamp; // the file the detail pages and checksums are read for
    bool FDetailsDark = false;
    std::shared_ptr<const TVideoFileInfo> FRecord;
    TFileStamp FRecordStamp;
    quint64 FRecordProbe = 0;
    bool FMediaInfoShown = false; // the MediaInfo reports fill the text view
    bool FMediaInfoPending = false;
    bool FProbePending = false;
    std::function<void(TDetailPart, const QString&)> FPartReadHook;
    QString FFileName;
    qint64 FFileSize = 0;

    QHash<QString, QLabel*> FCaptions; // by string key, e.g. "FileInfo.lblFileSize"
    QLabel* FFileLink = nullptr;
    QLabel* FDirLink = nullptr;
    QTabWidget* FTabs = nullptr;
    QList<QLabel*> FGeneralValues;
    QLabel* FCrc = nullptr;
    QLabel* FMd5 = nullptr;
    QLabel* FSha256 = nullptr;
    QProgressBar* FChecksumProgress = nullptr;
    QList<QLabel*> FVideoValues;
    QList<QLabel*> FAudioValues;
    QComboBox* FVideoNo = nullptr;
    QComboBox* FAudioNo = nullptr;
    QTableWidget* FDataStreams = nullptr;
    QToolButton* FBtnTxt = nullptr;
    QToolButton* FBtnHtml = nullptr;
    QToolButton* FBtnJson = nullptr;
    QStackedWidget* FMediaInfoStack = nullptr;
    QPlainTextEdit* FMediaInfoText = nullptr;
    QTextBrowser* FMediaInfoHtml = nullptr;
    QPlainTextEdit* FMediaInfoJson = nullptr;
    TJsonHighlighter* FJsonHighlighter = nullptr;
    QPlainTextEdit* FProbeText = nullptr;
    QTreeWidget* FProbeTree = nullptr;
    THexView* FHex = nullptr;
    QLabel* FFileContent = nullptr;
    QLabel* FCurrentOffset = nullptr;
    QPushButton* FBtnClose = nullptr;
    QPushButton* FBtnSave = nullptr;
    QPushButton* FBtnCopy = nullptr;
    TKindRowDelegate* FGridDelegate = nullptr;
    TKindRowDelegate* FTreeDelegate = nullptr;
    TChecksumJob FChecksumJob;
};
