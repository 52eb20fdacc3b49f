#pragma once

#include "base/media/Pairs.h"

#include <QList>
#include <QString>

#include <memory>

class TQepMemIniFile;

// The parts of ffprobe's INI report: the container format, the streams and the chapters. Each
// keeps every key and value in the order ffprobe printed them and renders itself as indented
// text, every line ending with CR LF.

enum class TFFStreamType { ffstUnknown, ffstAudio, ffstVideo, ffstSubtitle };

// "audio", "video" and "subtitle" in any case; anything else is unknown.
TFFStreamType FFStreamTypeFromCodecType(const QString& codecType);

class TFFFormat {
public:
    TPairs FormatInfo; // section "format"
    TPairs FormatTags; // section "format.tags"

    void ClearAll();
    // Replaces the content with the sections of `ini` (ffprobe's -show_format report).
    void ParseIniString(const QString& ini);
    void readFrom(const TQepMemIniFile& ini);
    QString AsText(const QString& separator) const;
};

class TFFStream {
public:
    TFFStreamType StreamType = TFFStreamType::ffstUnknown;
    TPairs StreamInfo;
    TPairs StreamDisposition;
    TPairs StreamTags;

    void ClearAll();
    QString AsText(const QString& separator) const;
};

class TFFStreams {
public:
    static constexpr int MaxItems = 251;
    QList<std::shared_ptr<TFFStream>> Items;

    void ClearAll() { Items.clear(); }
    void ParseIniString(const QString& ini);
    void readFrom(const TQepMemIniFile& ini);
    QString AsText(const QString& separator) const;
};

class TFFChapter {
public:
    TPairs ChapterInfo;
    TPairs ChapterTags;

    void ClearAll();
    QString AsText(const QString& separator) const;
};

class TFFChapters {
public:
    static constexpr int MaxItems = 201;
    QList<std::shared_ptr<TFFChapter>> Items;

    void ClearAll() { Items.clear(); }
    void ParseIniString(const QString& ini);
    void readFrom(const TQepMemIniFile& ini);
    QString AsText(const QString& separator) const;
};

// Reads the entries of `section` in order (empty keys skipped) into `pairs`, keys and values
// trimmed. Nothing happens when the section is missing.
void ReadFFIniSection(const TQepMemIniFile& ini, const QString& section, TPairs& pairs);
