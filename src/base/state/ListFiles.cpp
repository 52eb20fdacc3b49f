/*
 * Reads and writes lists of entries as INI text and removes repeated directories. Loading goes
 * through the INI store, while saving builds the whole text by hand and passes it to one atomic
 * write. In directory mode both normalize the value first and then test for empty, so an entry
 * that is just "." is dropped. The last two functions tie this to the output directory list in
 * TAppParams.
 */
#include "base/state/ListFiles.h"

#include "base/core/AppParams.h"
#include "base/core/AtomicFile.h"
#include "base/core/QepMemIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

QString NormalizeListDirectory(const QString& value) {
    QString dir = value;
    if (dir.endsWith(u'.'))
        dir.chop(1);
    // The size test keeps the root: "/." becomes "/" and stays, while "/videos/." ends as
    // "/videos".
    if (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

void LoadListFile(const QString& fileName, TListFileRecArray& list, bool directoryMode) {
    if (!QFileInfo(fileName).isFile())
        return;
    const TQepMemIniFile ini(fileName);
    for (const QString& section : ini.ReadSections()) {
        if (section.trimmed().isEmpty())
            continue;
        TListFileRec rec;
        rec.ItemValue = ini.ReadBoundString(section, u"Value"_s, {});
        if (directoryMode)
            rec.ItemValue = NormalizeListDirectory(rec.ItemValue);
        if (rec.ItemValue.isEmpty())
            continue;
        rec.Active = ini.ReadBool(section, u"Active"_s, true);
        list.append(rec);
    }
}

TWriteResult SaveListFile(const QString& fileName, const TListFileRecArray& list, bool writeMarker,
                          const QString& comment, bool directoryMode) {
    QString text;
    if (writeMarker)
        text += u";Encoding: UTF-8\r\n"_s;
    if (!comment.isEmpty()) {
        QString lines = comment;
        // Without this a CR LF in the comment would leave a stray CR before the line end added
        // below.
        lines.replace(u"\r\n"_s, u"\n"_s);
        for (const QString& line : lines.split(u'\n'))
            text += u';' + line + u"\r\n"_s;
    }
    int number = 0;
    for (const TListFileRec& rec : list) {
        const QString value = directoryMode ? NormalizeListDirectory(rec.ItemValue) : rec.ItemValue;
        if (value.isEmpty())
            continue;
        // Counts written entries only, so skipped ones leave no gaps in the section names.
        ++number;
        text += u"[Item_"_s + QString::number(number).rightJustified(2, u'0') + u"]\r\n"_s;
        text += u"Active="_s + (rec.Active ? u'1' : u'0') + u"\r\n"_s;
        text += u"Value=["_s + value + u"]\r\n\r\n"_s;
    }
    return WriteFileAtomically(fileName, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

void RemoveDuplicateDirectories(TListFileRecArray& list) {
    if (list.isEmpty() || list.size() > 1000)
        return;
    QSet<QString> seen;
    TListFileRecArray kept;
    // Runs from the back so the last of equal entries is met first; prepend restores the order.
    // "/a", "/b", "/A/" leaves "/b", "/A/".
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        QString key = list.at(i).ItemValue.trimmed();
        if (!key.endsWith(u'/'))
            key += u'/';
        key = key.toUpper();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.prepend(list.at(i));
    }
    list = kept;
}

void LoadListFiles(TAppParams& ap) {
    // Appends to the list, so a second call would add the entries again.
    LoadListFile(ap.ListFile_Directories, ap.ArrListOutputDirectories, true);
}

TWriteResult SaveListFiles(const TAppParams& ap) {
    if (!QDir().mkpath(ap.DataDir))
        return TWriteResult::cannotWrite(ap.ListFile_Directories, u"the data folder cannot be created"_s);
    return SaveListFile(ap.ListFile_Directories, ap.ArrListOutputDirectories, true,
                        QStringLiteral("\nList of directories\n"), true);
}
