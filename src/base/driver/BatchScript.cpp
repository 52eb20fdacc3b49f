/*
 * Collects the lines of a .bat or sh script in memory and turns them into file bytes on request.
 * Lines go out in the order they were added, so begin() comes first, as it empties the list, and
 * setFFmpeg() comes before the commands, which reach the program through the variable it sets. The
 * kind given at construction picks the syntax, the escaping and the line ending.
 */
#include "base/driver/BatchScript.h"

#include "base/core/AtomicFile.h"

#include <QFile>

namespace {
const QString kRule = QStringLiteral("/////////////////////////////////");
}

TBatchScript::Kind TBatchScript::kindForFile(const QString& fileName) {
    return fileName.endsWith(QLatin1StringView(".bat"), Qt::CaseInsensitive) ? Kind::Bat : Kind::Sh;
}

void TBatchScript::begin() {
    FLines.clear();
    if (FKind == Kind::Bat)
        FLines << QStringLiteral("@echo off") << QStringLiteral("chcp 65001")
               << QStringLiteral("rem UTF-8 encoding");
    else
        FLines << QStringLiteral("#!/bin/sh") << QStringLiteral("set -u")
               << QStringLiteral("# UTF-8 encoding");
    FLines << QString();
}

void TBatchScript::setFFmpeg(const QString& ffmpegPath) {
    // For ".bat" the quotes become part of the variable's value, so %ffmpeg% later expands to an
    // already quoted path.
    if (FKind == Kind::Bat)
        FLines << QStringLiteral("set ffmpeg=\"") + batEscape(ffmpegPath) + u'"';
    else
        FLines << QStringLiteral("ffmpeg=") + shQuote(ffmpegPath);
}

void TBatchScript::beginFile(int fileNo) {
    const QString comment = FKind == Kind::Bat ? QStringLiteral("rem") : QStringLiteral("#");
    FLines << QString()
           << comment + u' ' + kRule + QStringLiteral(" file ") + QString::number(fileNo) + u' ' + kRule;
}

void TBatchScript::addCommand(const QString& paramsText, const QStringList& argv) {
    if (FKind == Kind::Bat) {
        // Only percent signs are changed here, so the text has to bring its own quotes around
        // paths.
        FLines << QStringLiteral("%ffmpeg% ") + batEscape(paramsText);
        return;
    }
    QString line = QStringLiteral("\"$ffmpeg\"");
    for (const QString& arg : argv)
        line += u' ' + shQuote(arg);
    FLines << line;
}

void TBatchScript::finish() {
    FLines << QString();
    if (FKind == Kind::Bat)
        FLines << QStringLiteral("pause");
}

QByteArray TBatchScript::fileBytes() const {
    const QByteArray eol = FKind == Kind::Bat ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray out;
    for (const QString& line : FLines)
        out += line.toUtf8() + eol;
    return out;
}

TWriteResult TBatchScript::write(const QString& fileName) const {
    const TWriteResult written = WriteFileAtomically(fileName, fileBytes());
    // The executable bits are added to the permissions the file already has, and only once the
    // write has succeeded.
    if (written && FKind == Kind::Sh) {
        QFile f(fileName);
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                         QFileDevice::ExeGroup | QFileDevice::ExeOther);
    }
    return written;
}

QString TBatchScript::batEscape(const QString& text) {
    QString out = text;
    out.replace(u'%', QLatin1StringView("%%"));
    return out;
}

bool TBatchScript::isBatSafe(const QString& text) {
    // A quote would end the quoted path and a line break the command, letting the rest of a
    // file name run as a command.
    return !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r');
}

QString TBatchScript::shQuote(const QString& text) {
    QString out = text;
    // Nothing can be escaped inside single quotes, so each quote closes the word, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'. Empty text still gives a word, ''.
    out.replace(u'\'', QLatin1StringView("'\\''"));
    return u'\'' + out + u'\'';
}
