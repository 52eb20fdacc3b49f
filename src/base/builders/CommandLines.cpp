/*
 * Assembles complete FFmpeg argument strings for one job from the settings and the probed file.
 * GetEncodingParams sets the selection flags, has each builder write its fragment into ep, then
 * derives the seek options from the time range and joins everything into the one-pass and two-pass
 * strings. The builders share ep, so their order matters: later steps read fields that earlier
 * ones set. In the time fields -1 stands for "not set".
 */
#include "base/builders/CommandLines.h"
#include "base/state/ControlNames.h"

#include "base/builders/ArgText.h"
#include "base/builders/AudioArgs.h"
#include "base/builders/FilterArgs.h"
#include "base/builders/PreviewArgs.h"
#include "base/builders/VideoArgs.h"
#include "base/core/EncodingParams.h"
#include "base/media/VideoFileInfo.h"
#include "base/state/SettingsState.h"

#include <algorithm>

namespace {

// Seeking before the input is fast; the last stretch before the start is always decoded so the
// output starts exactly where asked.
constexpr qint32 kExactSeekMs = 40000;

// Indexed by the decoder list's item; the first two items add nothing. Each entry starts with a
// blank because it is joined directly to the text before it.
const QStringList kDecoderArgs = {QString(),
                                  QString(),
                                  QStringLiteral(" -hwaccel cuda"),
                                  QStringLiteral(" -c:v h264_cuvid"),
                                  QStringLiteral(" -c:v hevc_cuvid"),
                                  QStringLiteral(" -c:v vc1_cuvid"),
                                  QStringLiteral(" -c:v av1_cuvid"),
                                  QStringLiteral(" -c:v vp8_cuvid"),
                                  QStringLiteral(" -c:v vp9_cuvid"),
                                  QStringLiteral(" -c:v mpeg4_cuvid")};

// Reads the four controls whose names are the prefix plus H, M, S and Ms. 1 min 15 s 500 ms gives
// (60 + 15) * 1000 + 500 = 75500. The 64-bit terms keep large hour values from overflowing.
qint64 offsetMs(const TSettingsState& st, const QString& prefix) {
    const qint64 h = st.number(prefix + u'H');
    const qint64 m = st.number(prefix + u'M');
    const qint64 s = st.number(prefix + u'S');
    const qint64 ms = st.number(prefix + QStringLiteral("Ms"));
    return (h * 3600 + m * 60 + s) * 1000 + ms;
}

// Saturates at the 32-bit limits instead of wrapping to a wrong sign.
qint32 toMs(qint64 v) {
    return qint32(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

} // namespace

qint64 StartOffsetFromState(const TSettingsState& state) {
    return offsetMs(state, QStringLiteral("udTimeStart"));
}

qint64 EndOffsetFromState(const TSettingsState& state) {
    return offsetMs(state, QStringLiteral("udTimeEnd"));
}

QString GetAdditionalParamsStr(TEncodingParams& ep, const TBuildContext& ctx) {
    const TSettingsState& st = ctx.State;
    const bool startOn = st.checked(ControlNames::chTimeStart);
    const bool endOn = st.checked(ControlNames::chTimeEnd);
    const qint64 startOffset = StartOffsetFromState(st);
    const qint64 endOffset = EndOffsetFromState(st);
    QString s;

    // The typed offsets count from the chapter's start. For a chapter from 60000 to 180000 with
    // offsets 10000 and 30000, the range is 70000 to 90000 and the limit "-t 20.000". An end
    // offset of 0 keeps the chapter's end.
    if (ctx.Chapter) {
        const qint64 cs = ctx.Chapter->StartMs;
        const qint64 ce = ctx.Chapter->EndMs;
        qint64 start = cs;
        if (startOn && startOffset > 0)
            start = cs + startOffset;
        qint64 end = ce;
        if (endOn) {
            if (endOffset > 0)
                end = cs + endOffset;
            // A chapter row never runs past its chapter.
            if (end > ce)
                end = ce;
        }
        ep.StartOffsetMs = toMs(start);
        ep.EndOffsetMs = toMs(end);
        // A start beyond the end gives a duration of 0, not a negative one.
        ep.DurationMs = toMs(std::max<qint64>(end - start, 0));
        s = QStringLiteral(" -t ") + TimeText(ep.DurationMs);
    } else if (ctx.Env.bPreviewFromPercent) {
        // The caller put the percentage's position into StartOffsetMs; play from there to the end.
        ep.EndOffsetMs = -1;
        // No "-t" is written in this case, so FFmpeg runs to the end of the input.
        ep.DurationMs = -1;
    } else {
        ep.DurationMs = -1;
        ep.StartOffsetMs = -1;
        if (startOn && startOffset > 0)
            ep.StartOffsetMs = toMs(startOffset);
        ep.EndOffsetMs = -1;
        if (endOn) {
            ep.EndOffsetMs = toMs(endOffset);
            // An end before the start collapses to an empty range. With start 60000 and end 30000,
            // the end becomes 0, the duration -60000 and then 0, which writes "-t 0.000".
            if (ep.StartOffsetMs > 0 && ep.EndOffsetMs < ep.StartOffsetMs)
                ep.EndOffsetMs = 0;
            // "-t" is a length, not a position, so the start is subtracted; an unset start (-1)
            // counts as 0.
            if (ep.EndOffsetMs >= 0)
                ep.DurationMs = toMs(qint64(ep.EndOffsetMs) - std::max(ep.StartOffsetMs, 0));
            if (ep.DurationMs < 0 && ep.EndOffsetMs >= 0)
                ep.DurationMs = 0;
        }
        if (ep.DurationMs >= 0)
            s = QStringLiteral(" -t ") + TimeText(ep.DurationMs);
    }
    // The user's lines are added as they are, after the time limit; double quotes are not removed
    // here as they are in the audio fragment.
    for (const QString& line : st.lines(ControlNames::meParams))
        s += u' ' + line;
    return s.trimmed();
}

bool HasErrorFragment(const TEncodingParams& ep) {
    const QString error = QStringLiteral("ERROR");
    return ep.ParamsVideo == error || ep.ParamsAudio == error || ep.ParamsFilters == error ||
           ep.ParamsAdditional == error;
}

void GetEncodingParams(TEncodingParams& ep, const TBuildContext& ctx) {
    const TSettingsState& st = ctx.State;

    // With no selection (-1) none of the three video flags is set. The flags have to be in place
    // before the fragments are built, and the same holds for the audio flags below.
    const int encoder = st.itemIndex(ControlNames::cbVideoEncoder);
    ep.bVideoConvert = encoder >= 0 && encoder <= 4;
    ep.bVideoCopy = encoder == 5;
    ep.bVideoDontCopy = encoder == 6;

    ep.ffmpeg = ctx.Env.FFmpegPath;
    ep.ffplay = ctx.Env.FFplayPath;

    ep.DontCopyMetadata = st.checked(ControlNames::chDontCopyMetadata);
    ep.DontCopyChapters = st.checked(ControlNames::chDontCopyChapters);

    const int codec = st.itemIndex(ControlNames::cbAudioCodec);
    ep.bAudioConvert = codec >= 0 && codec <= 2;
    ep.bAudioCopy = codec == 3;
    ep.bAudioDontCopy = codec == 4;
    ep.bAudioAsync = true;

    ep.StartOffsetQuickMs = -1;
    ep.StartOffsetSlowMs = -1;

    // The filter chain first: the automatic video bit rate reads the target size.
    ep.ParamsFilters = GetFiltersStr(ep, ctx);
    ep.ParamsVideo = GetVideoParamsStr(ep, ctx);
    ep.ParamsAudio = GetAudioParamsStr(ep, ctx);
    // Sets the time fields, so the seek and duration steps below must come after it.
    ep.ParamsAdditional = GetAdditionalParamsStr(ep, ctx);

    QString m;
    if (ep.DontCopyMetadata)
        m += QStringLiteral(" -map_metadata -1 ");
    if (ep.DontCopyChapters)
        m += QStringLiteral(" -map_chapters -1 ");
    // Each option carries blanks on both sides; with both present, two blanks meet in the middle
    // and are merged.
    m.replace(QStringLiteral("  "), QStringLiteral(" "));

    QString inputSeek;
    QString outputSeek;
    // A start of 75500 is split into "-ss 35.500" before the input and "-ss 40.000" after it. A
    // start of 40000 or less is sought wholly after the input.
    if (ep.StartOffsetMs > 0) {
        const qint32 quick = ep.StartOffsetMs - kExactSeekMs;
        // Stored even when zero or negative: a start of 30000 leaves -10000 here, so only a
        // positive value means a fast seek.
        ep.StartOffsetQuickMs = quick;
        if (quick > 0) {
            inputSeek = QStringLiteral("-ss ") + TimeText(quick);
            ep.StartOffsetSlowMs = kExactSeekMs;
            outputSeek = QStringLiteral("-ss ") + TimeText(kExactSeekMs) + u' ';
        } else {
            outputSeek = QStringLiteral("-ss ") + TimeText(ep.StartOffsetMs) + u' ';
            ep.StartOffsetSlowMs = ep.StartOffsetMs;
        }
    }

    // Without a range the duration becomes the whole file's length. ParamsAdditional is already
    // built, so this adds no "-t".
    if (ep.StartOffsetMs <= 0 && ep.EndOffsetMs <= 0)
        ep.DurationMs = toMs(qint64(ctx.Info.Seconds) * 1000);

    // The preview strings come after the fragments, time range and seek fields, so ep already
    // holds them.
    ep.ParamsFFplay = GetFFplayParamsStr(ep, ctx);
    ep.ParamsPreviewEncoding = GetPreviewParams_Encoding(ep);

    ep.ParamsALL =
        ep.ParamsVideo + u' ' + ep.ParamsAudio + u' ' + ep.ParamsFilters + u' ' + m + ep.ParamsAdditional;

    // Item 2 is Matroska; any other item, or none, gives MP4.
    const QString container =
        st.itemIndex(ControlNames::cbOutputFormat) == 2 ? QStringLiteral("matroska") : QStringLiteral("mp4");

    QString decoder;
    const int decoderIndex = st.itemIndex(ControlNames::cbVideoDecoder);
    // Copied or dropped video is not decoded, so a decoder is named only for conversion.
    if (ep.bVideoConvert && decoderIndex >= 0 && decoderIndex < kDecoderArgs.size())
        decoder = kDecoderArgs.at(decoderIndex);

    const QString subtitles =
        st.checked(ControlNames::chCopySubtitles) ? QStringLiteral(" -c:s copy -map 0:s ") : QString();

    // Copied video keeps the source's timestamps; program streams leave some of them unset, which
    // the Matroska and MP4 muxers refuse ("Can't write packet with unknown timestamp").
    const QString genPts = ep.bVideoCopy ? QStringLiteral(" -fflags +genpts") : QString();

    const QString q = QStringLiteral("\"");
    // FFmpeg applies options before "-i" to the input and later ones to the output. The fast seek,
    // decoder and timestamp flags must therefore stand before it, and the exact seek after it.
    auto assemble = [&](const QString& video, const QString& pass) -> QString {
        return QStringLiteral("-y ") + inputSeek + decoder + genPts + QStringLiteral(" -i ") + q + ep.fIn +
               q + u' ' + outputSeek + video + u' ' + ep.ParamsAudio + u' ' + ep.ParamsFilters + u' ' + m +
               ep.ParamsAdditional + subtitles + pass + QStringLiteral(" -f ") + container + u' ' + q +
               ep.fOut + q;
    };
    ep.Params_OnePass = assemble(ep.ParamsVideo, QString());

    if (ep.bH265_x265 && ep.H265_x265_Params.b2Pass) {
        // libx265 takes its pass through its own parameter list, not through "-pass".
        auto withPass = [&](int pass) {
            QString v = ep.ParamsVideo;
            const QString key = QStringLiteral("-x265-params ");
            const qsizetype at = v.indexOf(key, 0, Qt::CaseInsensitive);
            // Puts the pass in front of the existing list: "-x265-params crf=20" becomes
            // "-x265-params pass=1:crf=20". Without that option the text is returned unchanged.
            if (at >= 0)
                v.replace(at, key.size(), QStringLiteral("-x265-params pass=%1:").arg(pass));
            return v;
        };
        ep.Params_1stPass = assemble(withPass(1), QString());
        ep.Params_2ndPass = assemble(withPass(2), QString());
    } else {
        // The pass strings are built for every job, whether or not two passes are wanted. Both
        // name fOut as output, and "-y" lets the second pass overwrite the first one's file.
        ep.Params_1stPass = assemble(ep.ParamsVideo, QStringLiteral(" -pass 1"));
        ep.Params_2ndPass = assemble(ep.ParamsVideo, QStringLiteral(" -pass 2"));
    }
}
