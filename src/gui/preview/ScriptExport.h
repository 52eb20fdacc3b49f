#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QThread;
class TAppStrings;
class TFileListModel;
class TSettingsState;
struct TAppParams;

// How an export ended.
struct TScriptExportResult {
    bool bWritten = false;
    QStringList Warnings; // the run's warning boxes (FFmpeg missing, an unsafe name, ...)
    QStringList Errors;   // its error boxes (the file could not be written, ...)
};

// "Save BAT file...": the batch driver in export mode over the checked rows, writing the same
// script as the unattended "-export=". It works on a copy of the list and the settings taken at
// the start, on a thread of its own, because every row is probed with FFmpeg.
class TScriptExport : public QObject {
    Q_OBJECT
public:
    TScriptExport(TAppParams& ap, const TAppStrings& strings, const TSettingsState& state,
                  const TFileListModel& list, QObject* parent = nullptr);
    ~TScriptExport() override;

    // Starts the export into fileName (".bat": a batch file, else an sh script). False when an
    // export runs already.
    bool start(const QString& fileName);
    bool isRunning() const { return FThread != nullptr; }

signals:
    void finished(const TScriptExportResult& result);

private:
    TAppParams& FAp;
    const TAppStrings& FStrings;
    const TSettingsState& FState;
    const TFileListModel& FList;
    QThread* FThread = nullptr;
};
