#pragma once

// Shared fixtures of the argument-builder tests: a probed file, a machine and settings given as
// short "name<op>value" texts so the tables stay readable.

#include "base/builders/BuildContext.h"
#include "base/media/VideoFileInfo.h"
#include "base/state/ControlSchema.h"
#include "base/state/SettingsState.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace BuilderTestKit {

// One video stream (FFmpeg index 0) and one audio stream (index 1, 192 kbit/s).
inline TVideoFileInfo makeInfo(int width = 1920, int height = 1080, double fps = 25.0) {
    TVideoFileInfo info;
    ClearVideoFileInfo(info);
    info.NumberOfVideoStreams = 1;
    TVideoStreamInfo& v = info.VideoStreams[0];
    v.Exists = true;
    v.Width = quint16(width);
    v.Height = quint16(height);
    v.FPS = fps;
    v.Bitrate = 5000;
    v.BitsPerPixel = 0.1;
    v.StreamIndex = 0;
    v.ScanType = QStringLiteral("Progressive");
    info.NumberOfAudioStreams = 1;
    TAudioStreamInfo& a = info.AudioStreams[0];
    a.Exists = true;
    a.Bitrate = 192;
    a.StreamIndex = 1;
    info.Seconds = 120;
    info.Duration = 120000.0;
    return info;
}

// The machine of the worked examples: 8 processors, an FFmpeg that has libfdk_aac.
inline TBuildEnvironment exampleEnv() {
    TBuildEnvironment env;
    env.ProcessorCount = 8;
    env.FFmpegPath = QStringLiteral("/opt/tools/ffmpeg");
    env.FFplayPath = QStringLiteral("/opt/tools/ffplay");
    env.Encoders = {QStringLiteral("libx264"),    QStringLiteral("libx265"), QStringLiteral("libxvid"),
                    QStringLiteral("libfdk_aac"), QStringLiteral("aac"),     QStringLiteral("libmp3lame")};
    return env;
}

// Applies settings written as:
//   "name#3"   select item 3            "name=text"  type text / select the item with that text
//   "name+"    check                    "name-"      uncheck
//   "name:20"  number or fraction       "name|a|b"   memo lines "a", "b" (a lone "|" empties it)
//   "name@a;b;c"  replace the items of a dynamic list
// Returns an error text for an unknown control or a value the control refuses, else empty.
inline QString applySettings(TSettingsState& state, const QStringList& settings) {
    for (const QString& s : settings) {
        const qsizetype at = s.indexOf(QRegularExpression(QStringLiteral("[#=:|@+-]")));
        if (at <= 0)
            return QStringLiteral("bad setting text: ") + s;
        const QString name = s.left(at);
        const QChar op = s.at(at);
        const QString value = s.mid(at + 1);
        if (!state.has(name))
            return QStringLiteral("unknown control: ") + name;
        if (op == u'#') {
            if (!state.setItemIndex(name, value.toInt()))
                return QStringLiteral("index refused: ") + s;
        } else if (op == u'=') {
            if (!state.setText(name, value))
                return QStringLiteral("text refused: ") + s;
        } else if (op == u'+' || op == u'-') {
            state.setChecked(name, op == u'+');
        } else if (op == u':') {
            const TControlDef* def = state.def(name);
            if (def && def->kind == TControlKind::ckFraction)
                state.setFraction(name, value.toDouble());
            else
                state.setNumber(name, value.toInt());
        } else if (op == u'|') {
            state.setLines(name, value.isEmpty() ? QStringList() : value.split(u'|'));
        } else if (op == u'@') {
            state.setItems(name, value.split(u';'));
        }
    }
    return {};
}

} // namespace BuilderTestKit
