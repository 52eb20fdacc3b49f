#pragma once

#include "base/media/Pairs.h"

#include <QList>
#include <QString>

// The three full reports the MediaInfo library writes about one file (text, JSON, the library's
// HTML), the text report split into one pair list per section, and the program's own HTML page
// of those sections in a light or a dark scheme. Read once in the constructor; no library
// instance is held afterwards.
class TMediaInfo {
public:
    // Reads at once. Valid() stays false (and every report empty) when the library or the file
    // is missing, the file is empty, or the library cannot open it.
    TMediaInfo(const QString& dll, const QString& mediaFile, bool readCompleteInfo);
    // A report that was captured before: the text and JSON reports are read as the constructor
    // reads the library's answers (the JSON re-indented, the text split into sections).
    static TMediaInfo fromReports(const QString& textReport, const QString& jsonReport,
                                  const QString& htmlReport);

    const QString& Dll() const { return FDll; }
    const QString& MediaFile() const { return FMediaFile; }
    bool ReadCompleteInfo() const { return FReadCompleteInfo; }
    bool Valid() const { return FValid; }
    const QString& FullTextReport() const { return FFullTextReport; }
    const QString& FullJsonReport() const { return FFullJsonReport; }
    const QString& FullHtmlReport() const { return FFullHtmlReport; }

    // The sections of the text report per kind, in report order.
    const QList<TPairs>& TextGeneralList() const { return FTextGeneralList; }
    const QList<TPairs>& TextVideoList() const { return FTextVideoList; }
    const QList<TPairs>& TextAudioList() const { return FTextAudioList; }
    const QList<TPairs>& TextTextList() const { return FTextTextList; }
    const QList<TPairs>& TextMenuList() const { return FTextMenuList; }
    const QList<TPairs>& TextImageList() const { return FTextImageList; }
    const QList<TPairs>& TextOtherList() const { return FTextOtherList; }

    // The program's HTML page of the text report's sections.
    QString AsHtml(bool dark) const;

    // The JSON text re-indented with the keys in their original order; "{}" when it does not
    // parse. Empty text stays empty.
    static QString ReindentJson(const QString& json);

private:
    TMediaInfo() = default;
    void clear();
    void readLibrary();
    void parseTextReport();

    QString FDll;
    QString FMediaFile;
    bool FReadCompleteInfo = false;
    bool FValid = false;
    QString FFullTextReport;
    QString FFullJsonReport;
    QString FFullHtmlReport;
    QList<TPairs> FTextGeneralList;
    QList<TPairs> FTextVideoList;
    QList<TPairs> FTextAudioList;
    QList<TPairs> FTextTextList;
    QList<TPairs> FTextMenuList;
    QList<TPairs> FTextImageList;
    QList<TPairs> FTextOtherList;
};
