#include "gui/windows/DesktopShortcut.h"

#include "base/core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// A value of a "string" key: backslash, newline, tab and carriage return escaped.
QString escapeValue(QString s) {
    s.replace(u'\\', u"\\\\"_s);
    s.replace(u'\n', u"\\n"_s);
    s.replace(u'\t', u"\\t"_s);
    s.replace(u'\r', u"\\r"_s);
    return s;
}

// One argument of the Exec key: quoted, with the characters that the quotes do not protect
// escaped, and "%" doubled so that it is no field code; then the value escaping on top.
QString execArgument(const QString& arg) {
    QString quoted;
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return escapeValue(u'"' + quoted + u'"');
}

} // namespace

QString DesktopEntryText(const QString& exe, const QString& workDir, const QString& comment) {
    QString text = u"[Desktop Entry]\n"
                   "Type=Application\n"
                   "Version=1.0\n"
                   "Name=Vidarro\n"_s;
    if (!comment.trimmed().isEmpty())
        text += u"Comment="_s + escapeValue(comment.simplified()) + u'\n';
    text += u"Exec="_s + execArgument(exe) + u" %F\n"_s;
    if (!workDir.isEmpty())
        text += u"Path="_s + escapeValue(workDir) + u'\n';
    text += u"Icon=org.vidarro.Vidarro\n"
            "Terminal=false\n"
            "Categories=AudioVideo;Video;AudioVideoEditing;\n"
            "MimeType=video/mp4;video/x-matroska;video/quicktime;video/x-msvideo;video/webm;\n"_s;
    return text;
}

QString DesktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

bool CreateDesktopShortcut(const QString& folder, const QString& exe, const QString& workDir,
                           const QString& comment) {
    if (folder.isEmpty())
        return false;
    const QString file = folder + u"/Vidarro.desktop"_s;
    if (QFileInfo::exists(file))
        return true;
    if (!QDir().mkpath(folder))
        return false;
    if (!WriteFileAtomically(file, DesktopEntryText(exe, workDir, comment).toUtf8()))
        return false;
    // Desktops start only entries that are executable; GNOME's also wants the trusted mark.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser);
    const QString gio = QStandardPaths::findExecutable(u"gio"_s);
    if (!gio.isEmpty()) {
        // A file system without metadata refuses the mark; that is no failure of the shortcut.
        QProcess mark;
        mark.setProgram(gio);
        mark.setArguments({u"set"_s, file, u"metadata::trusted"_s, u"true"_s});
        mark.setStandardOutputFile(QProcess::nullDevice());
        mark.setStandardErrorFile(QProcess::nullDevice());
        mark.startDetached();
    }
    return true;
}
