/*
 * Turns the audio panel and the probed track into the audio part of an FFmpeg command line.
 * GetAudioParamsStr first resolves codec, bit rate, sampling, channels and volume into ep, then
 * writes options from ep and from the encoder-specific controls. Automatic bit rates start from
 * the source track and usually pass through the table of standard steps. Bad entries are counted
 * while reading goes on, and the count decides the result only at the end.
 */
#include "base/builders/AudioArgs.h"
#include "base/state/ControlNames.h"

#include "base/builders/ArgText.h"
#include "base/core/EncodingParams.h"
#include "base/core/Numbers.h"
#include "base/media/VideoFileInfo.h"
#include "base/state/CodecSelection.h"
#include "base/state/SettingsState.h"

#include <algorithm>
#include <array>

namespace {

// Bit rate of the chosen track of the probed file (0 when unknown or when there is no such track).
int sourceBitrate(const TBuildContext& ctx) {
    // Item 0 is the automatic choice, so item 3 means track index 2. Item 0 and no selection (-1)
    // both fall back to the first track.
    int t = ctx.State.itemIndex(ControlNames::cbAudioTrackNo) - 1;
    if (t < 0)
        t = 0;
    // The cap keeps the index below MaxAudioStreams even when the file reports more tracks.
    const int count = std::min<int>(ctx.Info.NumberOfAudioStreams, MaxAudioStreams);
    if (t >= count)
        return 0;
    return std::max(0, ctx.Info.AudioStreams[size_t(t)].Bitrate);
}

} // namespace

int StandardAudioBitrate(int x, int defaultRate, int min, int max) {
    static constexpr std::array<int, 19> steps = {32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                                                  192, 224, 256, 320, 384, 448, 512, 576, 640};
    // The rate is a 16-bit quantity; an unknown (negative) source rate counts as 0.
    x = std::clamp(x, 0, 65535);
    // defaultRate survives the loop only for x above 640. With default 128 and limits 80 to 320,
    // 130 gives 160, 0 gives 32 and is then raised to 80, and 700 keeps 128 until the upper limit
    // makes it 320.
    int r = defaultRate;
    for (int step : steps) {
        if (step >= x) {
            r = step;
            break;
        }
    }
    if (x < min)
        r = min;
    if (x > max)
        r = max;
    return r;
}

QString GetMapParams(const TBuildContext& ctx) {
    const int i = ctx.State.itemIndex(ControlNames::cbAudioTrackNo);
    // No selection gives no map here, whereas sourceBitrate treats it as the first track.
    if (i < 0)
        return {};
    const int count = std::min<int>(ctx.Info.NumberOfAudioStreams, MaxAudioStreams);
    const int stream = i == 0 ? 0 : i - 1;
    // A track the file does not have gets no map: FFmpeg would refuse the whole job.
    if (stream >= count)
        return {};
    // FFmpeg counts streams of every kind in "0:N", so the track's own StreamIndex is used and not
    // its position among the audio tracks.
    return QStringLiteral("-map 0:%1").arg(ctx.Info.AudioStreams[size_t(stream)].StreamIndex);
}

QString GetAudioParamsStr(TEncodingParams& ep, const TBuildContext& ctx) {
    const TSettingsState& st = ctx.State;
    const QString autoUpper = ctx.Env.AutoWord.trimmed().toUpper();
    int errors = 0;
    // Does not stop the build, so a bad bit rate and a bad sampling frequency can both be reported
    // in one go.
    auto error = [&](const QString& message) {
        ++errors;
        if (ctx.Errors)
            ctx.Errors->append(message);
    };

    // Step 1: reading the settings.
    ep.AudioCodec = GetAudioCodecStr(st, ctx.Env.Encoders);
    // Items 1 and 2 are the encoders with options of their own; for other items the bit rate box
    // is not read at all.
    const int c = st.itemIndex(ControlNames::cbAudioCodec);
    const bool aac = c == 1;
    const bool mp3 = c == 2;
    const int source = sourceBitrate(ctx);

    const int mp3Mode = st.itemIndex(ControlNames::cbMp3BitrateMode);
    // Any item other than 0 and 1, no selection included, counts as preset mode.
    ep.MP3BitrateMode = mp3Mode == 0 ? bmCbr : mp3Mode == 1 ? bmAbr : bmPreset;
    ep.LamePreset = -1;
    ep.AudioBitrate = -1;

    // The typed form is kept for the error message; the upper-case copy is for comparing with the
    // automatic word.
    const QString bitrateTyped = st.text(ControlNames::cbAudioBitrate);
    const QString bitrateText = bitrateTyped.trimmed().toUpper();
    const bool bitrateAuto = bitrateText == autoUpper;
    auto typedBitrate = [&]() {
        qint64 v = 0;
        // The range is checked before narrowing to 32 bits. On failure AudioBitrate stays -1.
        if (TryTypedInt(bitrateText, v) && v >= INT_MIN && v <= INT_MAX)
            ep.AudioBitrate = qint32(v);
        else
            error(QStringLiteral("Audio bitrate: %1\nBitrate must be an integer value!").arg(bitrateTyped));
    };
    if (aac || mp3) {
        if (!bitrateAuto) {
            typedBitrate();
        } else {
            const int max = ep.AudioCodec.trimmed().toLower() == u"libmp3lame" ? 320 : 500;
            // A source of 130 becomes 160. An unknown source (0) becomes 32 and then the lower
            // limit, 80.
            ep.AudioBitrate = StandardAudioBitrate(source, 128, 80, max);
            if (ep.AudioBitrate == 0)
                ep.AudioBitrate = 128;
        }
    }
    // For MP3 in CBR or ABR mode this replaces the automatic value set above. An unknown source
    // now gives 128. A source of 131 stays 131 for ABR, while CBR rounds it up to 160.
    if (mp3 && (ep.MP3BitrateMode == bmCbr || ep.MP3BitrateMode == bmAbr)) {
        if (!bitrateAuto) {
            // The same box was read above; count its error once.
            if (errors == 0)
                typedBitrate();
        } else {
            ep.AudioBitrate = source > 0 ? source : 128;
            if (ep.MP3BitrateMode == bmCbr)
                ep.AudioBitrate = StandardAudioBitrate(ep.AudioBitrate, 64, 80, 320);
        }
    }

    ep.AudioSampling = -1;
    const QString samplingTyped = st.text(ControlNames::cbAudioSampling);
    QString sampling = samplingTyped.trimmed().toUpper();
    // This box is read for every codec choice, so a bad entry gives "ERROR" even when audio is
    // copied or dropped. Inner blanks are removed first: "48 000" reads as 48000.
    if (sampling != autoUpper) {
        sampling.remove(u' ');
        qint64 v = 0;
        if (TryTypedInt(sampling, v) && v >= INT_MIN && v <= INT_MAX)
            ep.AudioSampling = qint32(v);
        else
            error(QStringLiteral("Audio sampling frequency: %1\nFrequency must be an integer value!")
                      .arg(samplingTyped));
    }

    ep.AudioChannels = -1;
    QString channels = st.text(ControlNames::cbAudioChannels).trimmed().toUpper();
    if (channels != autoUpper) {
        // Only the first word counts, so an entry such as "2 (stereo)" reads as 2. Text that is no
        // number leaves -1, which writes no "-ac", and is not reported as an error.
        channels = FirstWord(channels);
        qint64 v = 0;
        if (TryTypedInt(channels, v) && v >= INT_MIN && v <= INT_MAX)
            ep.AudioChannels = qint32(v);
    }
    // MP3 carries at most two channels. This has to precede the stereo mode test below, which
    // looks for exactly 2.
    if (mp3 && ep.AudioChannels > 2)
        ep.AudioChannels = 2;

    // A percentage: 100 writes no filter, 150 becomes "volume=1.50".
    ep.AudioVolume = st.number(ControlNames::tbAudioVolume);

    // Step 2: writing the fragment.
    QString o;
    if (mp3) {
        if (ep.AudioBitrate > 0 && (ep.MP3BitrateMode == bmCbr || ep.MP3BitrateMode == bmAbr)) {
            o += QStringLiteral(" -b:a %1k").arg(ep.AudioBitrate);
            // With "-abr 1" the LAME encoder takes the "-b:a" value as an average instead of a
            // constant rate.
            if (ep.MP3BitrateMode == bmAbr)
                o += QStringLiteral(" -abr 1");
        }
        // Preset mode ignores AudioBitrate. Item 0 is a fixed 320k; later items are VBR levels
        // shifted by one, so item 1 writes "-q:a 0".
        if (ep.MP3BitrateMode == bmPreset) {
            const int preset = st.itemIndex(ControlNames::cbMp3Preset);
            if (preset == 0)
                o += QStringLiteral(" -b:a 320k");
            else if (preset >= 1)
                o += QStringLiteral(" -q:a %1").arg(preset - 1);
        }
        // Item 0 leaves the level to the encoder; item 1 writes level 0, item 2 level 1.
        const int algo = st.itemIndex(ControlNames::cbMp3AlgoQuality);
        if (algo > 0)
            o += QStringLiteral(" -compression_level %1").arg(algo - 1);
        if (st.checked(ControlNames::chMp3Lowpass))
            o += QStringLiteral(" -cutoff %1").arg(st.number(ControlNames::spedMp3Lowpass));
        const int stereo = st.itemIndex(ControlNames::cbMp3StereoMode);
        // Needs a resolved count of 2. With automatic channels the count is -1 and the stereo
        // choice is not written.
        if (stereo > 0 && ep.AudioChannels == 2) {
            if (stereo == 1)
                o += QStringLiteral(" -joint_stereo 0");
            else if (stereo == 2)
                o += QStringLiteral(" -joint_stereo 1");
        }
        const int reservoir = st.itemIndex(ControlNames::cbMp3BitReservoir);
        if (reservoir == 1)
            o += QStringLiteral(" -reservoir 1");
        else if (reservoir == 2)
            o += QStringLiteral(" -reservoir 0");
    } else if (aac && st.itemIndex(ControlNames::cbAacEncoder) == 0) {
        // Mode 0 uses the bit rate resolved above. Mode 1 ignores it and writes a VBR level
        // counted from 1, so preset item 0 gives "-vbr 1".
        const int mode = st.itemIndex(ControlNames::cbAacBitrateMode);
        if (mode == 0 && ep.AudioBitrate > 0)
            o += QStringLiteral(" -b:a %1k").arg(ep.AudioBitrate);
        else if (mode == 1)
            o += QStringLiteral(" -vbr %1").arg(st.itemIndex(ControlNames::cbAacPreset) + 1);
        if (st.checked(ControlNames::chAacLowpass))
            o += QStringLiteral(" -cutoff %1").arg(st.number(ControlNames::spedAacLowpass));
        // Indexed by the profile list's item, so the order must match that list. Item 0 writes
        // nothing.
        static const QStringList profiles = {QString(),
                                             QStringLiteral(" -profile:a aac_low"),
                                             QStringLiteral(" -profile:a aac_he"),
                                             QStringLiteral(" -profile:a aac_he_v2"),
                                             QStringLiteral(" -profile:a aac_ld"),
                                             QStringLiteral(" -profile:a aac_eld")};
        const int profile = st.itemIndex(ControlNames::cbAacProfile);
        if (profile >= 1 && profile < profiles.size())
            o += profiles.at(profile);
    } else if (aac) {
        // Quality mode replaces the bit rate: "-b:a" is left out here and "-q:a" is written at the
        // end of this branch.
        const bool quality = st.checked(ControlNames::chAacFFmpegQuality);
        if (!quality && ep.AudioBitrate > 0)
            o += QStringLiteral(" -b:a %1k").arg(ep.AudioBitrate);
        static const QStringList coders = {QString(), QStringLiteral(" -aac_coder twoloop"),
                                           QStringLiteral(" -aac_coder anmr"),
                                           QStringLiteral(" -aac_coder fast")};
        const int coder = st.itemIndex(ControlNames::cbAacFFmpegEncodingMethod);
        if (coder >= 1 && coder < coders.size())
            o += coders.at(coder);
        if (st.checked(ControlNames::chAacFFmpegLowpass))
            o += QStringLiteral(" -cutoff %1").arg(st.number(ControlNames::spedAacFFmpegLowpass));
        static const QStringList profiles = {
            QString(), QStringLiteral(" -profile:a aac_low"), QStringLiteral(" -profile:a mpeg2_aac_low"),
            QStringLiteral(" -profile:a aac_ltp"), QStringLiteral(" -profile:a aac_main")};
        const int profile = st.itemIndex(ControlNames::cbAacFFmpegProfile);
        if (profile >= 1 && profile < profiles.size())
            o += profiles.at(profile);
        // No selection counts as item 0, quality 0.1; item 14 gives 1.5.
        if (quality) {
            // Items "0.1" … "3.0": item i is (i + 1) / 10.
            const int q = std::max(0, st.itemIndex(ControlNames::cbAacFFmpegQuality));
            o += QStringLiteral(" -q:a ") + FloatToDotStrFixed((q + 1) / 10.0, 1);
        }
    }
    // These options need decoded audio; FFmpeg refuses a filter on a stream that is copied.
    if (ep.bAudioConvert) {
        if (ep.AudioSampling > 0)
            o += QStringLiteral(" -ar %1").arg(ep.AudioSampling);
        if (ep.AudioChannels > 0)
            o += QStringLiteral(" -ac %1").arg(ep.AudioChannels);
        if (ep.AudioVolume != 100)
            o += QStringLiteral(" -af volume=") + FloatToDotStrFixed(ep.AudioVolume * 0.01, 2);
        if (ep.bAudioAsync)
            o += QStringLiteral(" -async 1");
    }

    QString fragment = ep.AudioCodec.isEmpty() ? o : QStringLiteral("-c:a ") + ep.AudioCodec + o;
    fragment = RemoveDoubleQuotes(fragment);
    // Checked after all reading and before the cases below, so an error also wins over "-an" and
    // "-c:a copy".
    if (errors > 0)
        return QStringLiteral("ERROR");
    // Both cases throw away the options collected in o. An empty codec name means no audio output.
    if (ep.AudioCodec.isEmpty())
        fragment = QStringLiteral("-an");
    else if (ep.AudioCodec == u"copy")
        fragment = QStringLiteral("-c:a copy");
    // Dropped audio needs no map. When the map is empty because the track is missing, the final
    // trim removes the extra blank.
    if (!ep.bAudioDontCopy)
        fragment += u' ' + GetMapParams(ctx);
    return fragment.trimmed();
}
