#include "base/driver/BatchScript.h"

#include "base/core/AtomicFile.h"

#include <QFile>

namespace {
const QString kRule = QStringLiteral("/////////////////////////////////");
}

TBatchScript::Kind TBatchScript::KindForFile(const QString& fileName) {
    return fileName.endsWith(QLatin1StringView(".bat"), Qt::CaseInsensitive) ? Kind::Bat : Kind::Sh;
}

void TBatchScript::Begin() {
    FLines.clear();
    if (FKind == Kind::Bat)
        FLines << QStringLiteral("@echo off") << QStringLiteral("chcp 65001")
               << QStringLiteral("rem UTF-8 encoding");
    else
        FLines << QStringLiteral("#!/bin/sh") << QStringLiteral("set -u")
               << QStringLiteral("# UTF-8 encoding");
    FLines << QString();
}

void TBatchScript::SetFFmpeg(const QString& ffmpegPath) {
    if (FKind == Kind::Bat)
        FLines << QStringLiteral("set ffmpeg=\"") + BatEscape(ffmpegPath) + u'"';
    else
        FLines << QStringLiteral("ffmpeg=") + ShQuote(ffmpegPath);
}

void TBatchScript::BeginFile(int fileNo) {
    const QString comment = FKind == Kind::Bat ? QStringLiteral("rem") : QStringLiteral("#");
    FLines << QString()
           << comment + u' ' + kRule + QStringLiteral(" file ") + QString::number(fileNo) + u' ' + kRule;
}

void TBatchScript::AddCommand(const QString& paramsText, const QStringList& argv) {
    if (FKind == Kind::Bat) {
        FLines << QStringLiteral("%ffmpeg% ") + BatEscape(paramsText);
        return;
    }
    QString line = QStringLiteral("\"$ffmpeg\"");
    for (const QString& arg : argv)
        line += u' ' + ShQuote(arg);
    FLines << line;
}

void TBatchScript::Finish() {
    FLines << QString();
    if (FKind == Kind::Bat)
        FLines << QStringLiteral("pause");
}

QByteArray TBatchScript::FileBytes() const {
    const QByteArray eol = FKind == Kind::Bat ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray out;
    for (const QString& line : FLines)
        out += line.toUtf8() + eol;
    return out;
}

bool TBatchScript::Write(const QString& fileName, QString* error) const {
    if (!WriteFileAtomically(fileName, FileBytes(), error))
        return false;
    if (FKind == Kind::Sh) {
        QFile f(fileName);
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                         QFileDevice::ExeGroup | QFileDevice::ExeOther);
    }
    return true;
}

QString TBatchScript::BatEscape(const QString& text) {
    QString out = text;
    out.replace(u'%', QLatin1StringView("%%"));
    return out;
}

bool TBatchScript::IsBatSafe(const QString& text) {
    // A quote would end the quoted path and a line break the command, letting the rest of a
    // file name run as a command.
    return !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r');
}

QString TBatchScript::ShQuote(const QString& text) {
    QString out = text;
    out.replace(u'\'', QLatin1StringView("'\\''"));
    return u'\'' + out + u'\'';
}
