#pragma once

#include <QString>

// One row of the file list: a file, or one chapter of a file split by chapters. Every grid
// column is a typed field; numbers that were never filled hold 0 (chapter columns -1).
struct TFileListRow {
    int No = 0;           // colNo
    bool bActive = true;  // colActive: converted when checked
    int Icon = -1;        // colIcon
    QString FullFileName; // colFullFileName (chapter rows: eight spaces + path)
    QString FileName;     // colFileName (chapter rows: eight spaces + name)
    QString Directory;    // colDirectory, no trailing separator
    qint64 Size = 0;      // colSize, bytes
    qint64 Duration = 0;  // colDuration, ms
    QString Video;        // colVideo summary
    QString VideoCodec;
    QString VideoCodecID;
    QString VideoProfile;
    int VideoBitrate = 0; // kbit/s
    int VideoWidth = 0;
    int VideoHeight = 0;
    QString VideoResolution;
    QString VideoDisplayAspect;
    double VideoFPS = 0.0;
    double VideoBpp = 0.0;
    QString VideoScanType;
    qint64 VideoStreamSize = 0;
    QString Audio; // colAudio summary
    QString AudioCodec;
    QString AudioCodecID;
    QString AudioProfile;
    int AudioBitrate = 0; // kbit/s
    int AudioChannels = 0;
    int AudioSampling = 0; // Hz
    qint64 AudioStreamSize = 0;
    int Menu = 0; // 1 when split into chapter rows
    int ChapterCount = 0;
    int ChapterNo = -1; // 1-based in chapter rows
    QString ChapterTitle;
    qint64 ChapterStart = -1; // ms
    qint64 ChapterEnd = -1;   // ms
    QString Status;           // colStatus
    int StatusInt = -1;       // -1 new, 1 analysed or being analysed, 0 not analysed
    int FileType = 0;         // 0 file row, 1 chapter row

    bool isChapter() const { return FileType == 1; }
    // Folder + separator + name with surrounding blanks removed: a chapter row gives its file.
    QString fullPath() const;
};
