#include "base/state/ListFiles.h"

#include "base/core/AppParams.h"
#include "base/core/AtomicFile.h"
#include "base/core/QepMemIniFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString normalizedDir(QString value) {
    if (value.endsWith(u'.'))
        value.chop(1);
    if (value.size() > 1 && value.endsWith(u'/'))
        value.chop(1);
    return value;
}

} // namespace

void LoadListFile(const QString& fileName, TListFileRecArray& list, bool directoryMode) {
    if (!QFileInfo(fileName).isFile())
        return;
    const TQepMemIniFile ini(fileName);
    for (const QString& section : ini.ReadSections()) {
        if (section.trimmed().isEmpty())
            continue;
        QString value = ini.ReadBoundString(section, u"Value"_s, QString());
        if (directoryMode)
            value = normalizedDir(value);
        if (value.isEmpty())
            continue;
        list.append({ini.ReadBool(section, u"Active"_s, true), value});
    }
}

TWriteResult SaveListFile(const QString& fileName, const TListFileRecArray& list, bool writeMarker,
                          const QString& comment, bool directoryMode) {
    // A document of its own, not the file: the old entries must not survive.
    TQepMemIniFile ini(QString{});
    QStringList head;
    if (writeMarker)
        head << u";Encoding: UTF-8"_s;
    if (!comment.isEmpty())
        for (const QString& line : comment.split(u'\n'))
            head << u';' + line;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString section = u"Item_%1"_s.arg(i + 1, 2, 10, QChar(u'0'));
        ini.WriteBool(section, u"Active"_s, list.at(i).Active);
        ini.WriteBoundString(section, u"Value"_s,
                             directoryMode ? normalizedDir(list.at(i).ItemValue) : list.at(i).ItemValue);
    }
    QString text;
    for (const QString& line : head)
        text += line + u"\r\n"_s;
    text += ini.ToText();
    return WriteFileAtomically(fileName, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

void RemoveDuplicateDirectories(TListFileRecArray& list) {
    if (list.isEmpty() || list.size() > 1000)
        return;
    auto key = [](const TListFileRec& r) {
        QString k = r.ItemValue.trimmed();
        if (!k.endsWith(u'/'))
            k += u'/';
        return k; // file names are compared exactly on this system
    };
    TListFileRecArray kept;
    for (qsizetype i = 0; i < list.size(); ++i) {
        bool later = false;
        for (qsizetype j = i + 1; j < list.size() && !later; ++j)
            later = key(list.at(j)) == key(list.at(i));
        if (!later)
            kept.append(list.at(i));
    }
    list = kept;
}

void LoadListFiles(TAppParams& ap) {
    LoadListFile(ap.ListFile_Directories, ap.ArrListOutputDirectories, true);
}

TWriteResult SaveListFiles(const TAppParams& ap) {
    if (!QDir().mkpath(ap.DataDir))
        return TWriteResult::cannotWrite(ap.ListFile_Directories, u"the data folder cannot be created"_s);
    return SaveListFile(ap.ListFile_Directories, ap.ArrListOutputDirectories, true,
                        u"\nList of directories\n"_s, true);
}
