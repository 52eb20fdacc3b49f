/*
 * Works out where a row's output goes and what happens when something is already there.
 * GetOutputFileName takes folder and base name from the command line or the settings, adds a
 * chapter part, lets ProcessFileName expand the prefix and suffix templates and cuts the name to
 * length. Only then does it look for a clash, since just the final name counts; OutputExistsRule
 * decides between a numbered name from MakeUniqueFileName, a skip and an overwrite. The settings
 * and the context are snapshots taken beforehand by fromState and system, so naming itself reads
 * no controls.
 */
#include "base/driver/OutputNaming.h"
#include "base/state/ControlNames.h"

#include "base/core/AppStrings.h"
#include "base/core/FileIdentity.h"
#include "base/core/PathUtils.h"
#include "base/filelist/FileListRow.h"
#include "base/state/EncoderChoices.h"
#include "base/state/SettingsState.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Longest file name (in bytes) the usual Linux file systems take.
constexpr int MaxNameBytes = 255;

qsizetype nameStart(const QString& path) {
    return path.lastIndexOf(u'/') + 1;
}

// Position of the extension's dot in the name part, or -1.
qsizetype extDot(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot in a folder name does not count: in "/a.b/clip" the dot is at 2 and the name starts at
    // 5, so there is no extension. A name whose sole dot comes first, such as ".clip", is all
    // extension with an empty base.
    return dot >= nameStart(path) ? dot : -1;
}

QString extractFileName(const QString& path) {
    return path.mid(nameStart(path));
}

QString extractDir(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    // The root keeps its slash; an empty result would turn "/clip.mkv" into a name relative to the
    // working folder.
    return slash == 0 ? u"/"_s : path.left(slash);
}

QString removeExt(const QString& path) {
    const qsizetype dot = extDot(path);
    return dot < 0 ? path : path.left(dot);
}

QString extractExt(const QString& path) {
    const qsizetype dot = extDot(path);
    return dot < 0 ? QString() : path.mid(dot);
}

QString changeExt(const QString& path, const QString& ext) {
    return removeExt(path) + ext;
}

QString joinPath(const QString& dir, const QString& name) {
    if (dir.isEmpty())
        return name;
    if (dir.endsWith(u'/'))
        return dir + name;
    return dir + u'/' + name;
}

QString twoDigits(int n) {
    return u"%1"_s.arg(n, 2, 10, QChar(u'0'));
}

// Shortens the base name so the file name fits the file system, leaving room for a number
// that MakeUniqueFileName may add.
QString fitNameLength(const QString& path) {
    const qsizetype start = nameStart(path);
    const QString name = path.mid(start);
    if (name.toUtf8().size() <= MaxNameBytes)
        return path;
    const QString ext = extractExt(name);
    QString base = name.left(name.size() - ext.size());
    // The 7 bytes are for the longest number, "_100000". With ".mp4" the base may take 255 - 7 - 4
    // = 244 bytes, counted in UTF-8 and not in QString characters.
    const qsizetype budget = MaxNameBytes - 7 - ext.toUtf8().size();
    while (!base.isEmpty() && base.toUtf8().size() > budget) {
        base.chop(1);
        // Some characters take two code units; once the low half is gone, the high half left alone
        // would not be valid text.
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return path.left(start) + base + ext;
}

// The same file, however the two paths are spelled (links, hard links, "//", "..").
bool sameFile(const QString& a, const QString& b) {
    // A path without a valid identity matches nothing, so two paths that both fail the lookup do
    // not count as the same file.
    const TFileIdentity ia = TFileIdentity::of(a);
    return ia.bValid && ia == TFileIdentity::of(b);
}

} // namespace

TOutputNamingSettings TOutputNamingSettings::fromState(const TSettingsState& state) {
    TOutputNamingSettings s;
    s.OutDirMode = state.itemIndex(ControlNames::cbOutDirMode);
    s.OutDir = state.text(ControlNames::cbOutDir);
    s.Prefix = state.text(ControlNames::cbOutputFilePrefix);
    s.Suffix = state.text(ControlNames::cbOutputFileSuffix);
    s.OutputExists = state.itemIndex(ControlNames::cbOutputExists);
    s.VideoEncoder = state.itemIndex(ControlNames::cbVideoEncoder);
    s.AudioCodec = state.itemIndex(ControlNames::cbAudioCodec);

    static const QString encoders[] = {u"H264_x264"_s, u"H265_x265"_s, u"H264_Nvidia"_s, u"H265_Nvidia"_s};
    // The order of `encoders` has to follow the first four items of cbVideoEncoder. For any other
    // index CRF, QP and CQ stay empty and their tokens expand to nothing.
    if (s.VideoEncoder >= 0 && s.VideoEncoder < 4) {
        const QString& e = encoders[s.VideoEncoder];
        const bool nvenc = s.VideoEncoder >= 2;
        // The control names are put together from the encoder: index 2 reads
        // "cbH264_Nvidia_EncodingMode" and, in mode 1, "cbH264_Nvidia_CQ". Renaming such a control
        // breaks this without a compile error.
        const int mode = state.itemIndex(u"cb"_s + e + u"_EncodingMode"_s);
        if (mode == 1 && !nvenc)
            s.CRF = QString::number(state.itemIndex(u"cb"_s + e + u"_CRF"_s));
        else if (mode == 1 && nvenc)
            s.CQ = QString::number(state.itemIndex(u"cb"_s + e + u"_CQ"_s));
        else if (mode == 2)
            s.QP = QString::number(state.itemIndex(u"cb"_s + e + u"_QP"_s));
    }
    return s;
}

TOutputNamingContext TOutputNamingContext::system(const TOutputNamingSettings& settings,
                                                  const TRunParams& run, const TAppStrings* strings) {
    TOutputNamingContext c;
    c.Settings = settings;
    c.Run = run;
    c.DesktopDir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    c.VideosDir = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    c.DocumentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    c.Now = QDateTime::currentDateTime();
    c.Strings = strings;
    return c;
}

// Works character by character, so a replacement is never looked at again. With "_" and `quotes`,
// a:"b" becomes a_'b'; without `quotes` a double quotation mark passes through. The null character
// is replaced as well.
QString ReplaceInvalidFileNameChars(const QString& text, const QString& replacement, bool quotes) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (quotes && c == u'"')
            out += u'\'';
        else if (c == u'?' || c == u'*' || c == u':' || c == u'/' || c == u'\\' || c == u'<' || c == u'>' ||
                 c == u'|' || c == QChar(0))
            out += replacement;
        else
            out += c;
    }
    return out;
}

QString MakeUniqueFileName(const QString& fileName, const QString& separator, int digits,
                           const std::function<bool(const QString&)>& taken) {
    const auto exists = [&](const QString& name) { return PathEntryExists(name) || (taken && taken(name)); };
    if (!exists(fileName))
        return fileName;
    const QString base = removeExt(fileName);
    const QString ext = extractExt(fileName);
    for (int n = 1; n <= 100000; ++n) {
        // `digits` is a minimum width: with 3 the names run from clip_001.mp4 to clip_999.mp4 and
        // go on with clip_1000.mp4.
        const QString candidate = base + separator + u"%1"_s.arg(n, digits, 10, QChar(u'0')) + ext;
        if (!exists(candidate))
            return candidate;
    }
    return {};
}

int OutputExistsRule(const TOutputNamingSettings& settings, const TRunParams& run) {
    if (run.bOverwriteParams)
        return run.Overwrite == opOverwrite ? 1 : run.Overwrite == opSkip ? 2 : 0;
    // A value other than 1 or 2, such as -1, falls back to renaming, the choice that destroys
    // nothing.
    return settings.OutputExists == 1 || settings.OutputExists == 2 ? settings.OutputExists : 0;
}

QString OutputTakenStatus(const TAppStrings* strings) {
    return AppStringsOr(strings).Main.OutputTakenInRun;
}

QString OutputIsFolderStatus(const TAppStrings* strings) {
    return AppStringsOr(strings).Main.OutputIsFolder;
}

void ProcessFileName(QString& fileName, int pictureWidth, int pictureHeight, const TOutputNamingSettings& s,
                     const QDateTime& now) {
    if (s.Prefix.isEmpty() && s.Suffix.isEmpty())
        return;

    const QString dir = TrimDirTrail(extractDir(fileName));
    const QString file = extractFileName(fileName);
    const QString ext = extractExt(file);
    const QString base = file.left(file.size() - ext.size());

    const QDateTime stamp = now.isValid() ? now : QDateTime::currentDateTime();
    // Semicolons are used because the cleaning at the end would turn colons into "_".
    const QString timeStamp = stamp.toString(u"yyyy-MM-dd_HH;mm;ss.zzz"_s);
    const TVideoEncoderChoice* videoChoice = VideoEncoderChoice(s.VideoEncoder);
    const QString video = videoChoice ? QString::fromUtf16(videoChoice->NameToken) : QString();
    QString audio;
    if (const TAudioCodecChoice* audioChoice = AudioCodecChoice(s.AudioCodec)) {
        // The automatic choice is named after what it picks: MP3 beside Xvid, AAC otherwise.
        if (audioChoice->Kind == TAudioCodecKind::Auto)
            audio = videoChoice && QStringView(videoChoice->Group) == u"Xvid" ? u"MP3"_s : u"AAC"_s;
        else
            audio = QString::fromUtf16(audioChoice->NameToken);
    }

    // Takes its text by value, as the templates in the settings must stay intact for the next row.
    // Only prefix and suffix go through it, so a "<CRF>" in the input's own name is not filled in.
    const auto expand = [&](QString t) {
        t.replace(u"<TIMESTAMP>"_s, timeStamp, Qt::CaseInsensitive);
        t.replace(u"<VEncoder>"_s, video, Qt::CaseInsensitive);
        t.replace(u"<VideoCodec>"_s, video, Qt::CaseInsensitive);
        t.replace(u"<AEncoder>"_s, audio, Qt::CaseInsensitive);
        t.replace(u"<AudioCodec>"_s, audio, Qt::CaseInsensitive);
        t.replace(u"<CRF>"_s, s.CRF, Qt::CaseInsensitive);
        t.replace(u"<QP>"_s, s.QP, Qt::CaseInsensitive);
        t.replace(u"<CQ>"_s, s.CQ, Qt::CaseInsensitive);
        return t;
    };

    QString name = expand(s.Prefix) + base + expand(s.Suffix);
    // The size tokens are replaced in the joined name, the input's base included. A suffix
    // "_<width>x<height>" with 1280 and -1 gives "_1280xAutoHeight".
    name.replace(u"<width>"_s, pictureWidth < 0 ? u"AutoWidth"_s : QString::number(pictureWidth),
                 Qt::CaseInsensitive);
    name.replace(u"<height>"_s, pictureHeight < 0 ? u"AutoHeight"_s : QString::number(pictureHeight),
                 Qt::CaseInsensitive);
    // Has to come after the tokens, whose angle brackets it would destroy; an unknown "<abc>" ends
    // up as "_abc_". A "/" from a template becomes "_" too, so a template cannot lead into another
    // folder.
    name = ReplaceInvalidFileNameChars(name, u"_"_s, true);
    fileName = joinPath(dir, name + ext);
}

// The path alone does not tell whether to convert: a skip or a refusal returns one too, so the
// caller has to look at Outcome.
QString GetOutputFileName(const TFileListRow& row, const QString& extension, bool isChapter, QString& status,
                          QString& error, int pictureWidth, int pictureHeight,
                          const TOutputNamingContext& ctx, TOutputNamingEffects* effects) {
    TOutputNamingEffects local;
    TOutputNamingEffects& fx = effects ? *effects : local;
    fx = {};
    error.clear();

    const TOutputNamingSettings& s = ctx.Settings;
    const TRunParams& run = ctx.Run;
    const QString input = row.fullPath();
    const QString inputDir = TrimDirTrail(extractDir(input));
    const QString inputName = extractFileName(input);

    QString path;
    // A file named on the command line keeps its own extension; `extension` is not applied to it.
    // A bare name goes to the run's output folder or else beside the input.
    if (run.bAutoConvert && !run.OutFile.isEmpty()) {
        path = run.OutFile;
        if (!path.contains(u'/'))
            path = joinPath(!run.OutDir.isEmpty() ? TrimDirTrail(run.OutDir) : inputDir, path);
    } else if (run.bAutoConvert && !run.OutDir.isEmpty()) {
        const QString dir = TrimDirTrail(run.OutDir);
        if (!QFileInfo(dir).isDir())
            QDir().mkpath(dir);
        if (!QFileInfo(dir).isDir() && run.Silent < 2) {
            error = AppStringsOr(ctx.Strings).Main.CantCreateDirectory;
            error.replace(u"%s"_s, dir);
            fx.bShowWarning = true;
            fx.bQuitAfterRun = true;
            fx.Outcome = TNamingOutcome::Error;
            return {};
        }
        path = changeExt(joinPath(dir, inputName), extension);
    } else {
        QString dir;
        switch (s.OutDirMode) {
        case 1:
            dir = ctx.DesktopDir;
            break;
        case 2:
            dir = ctx.VideosDir;
            break;
        case 3:
            dir = ctx.DocumentsDir;
            break;
        case 4:
            dir = s.OutDir.trimmed();
            break;
        default:
            dir = inputDir;
            break;
        }
        // A folder the system cannot name (or an empty custom one) falls back to the input's
        // folder rather than the working folder or the file-system root.
        dir = TrimDirTrail(dir);
        if (dir.isEmpty())
            dir = inputDir;
        path = changeExt(joinPath(dir, inputName), extension);
    }

    // The chapter part goes in before the templates so that a suffix follows it. Chapter 3 "Intro"
    // of film.mp4 gives "film - 03 - Intro.mp4"; without a title it is "film - 03 - Chapter
    // 03.mp4".
    if (isChapter) {
        const QString ext = extractExt(path);
        const QString base = removeExt(path);
        QString title = row.ChapterTitle.trimmed();
        if (title.isEmpty())
            title = u"Chapter "_s + twoDigits(row.ChapterNo);
        title = ReplaceInvalidFileNameChars(title, u"_"_s, true);
        const QString trimmed = title.trimmed();
        // A title that starts with a digit is taken to carry its number already, so "3. Intro" is
        // not numbered twice. The empty test keeps front() from being called on an empty string.
        if (trimmed.isEmpty() || !(trimmed.front() >= u'0' && trimmed.front() <= u'9'))
            title = twoDigits(row.ChapterNo) + u" - "_s + title;
        path = base + u" - "_s + title + ext;
    }

    ProcessFileName(path, pictureWidth, pictureHeight, s, ctx.Now);
    // Cut after the expansion, which can lengthen the name, and before the clash check, which has
    // to see the shortened one.
    path = fitNameLength(path);
    // A relative name must never be read as an option by the tools.
    if (path.startsWith(u'-'))
        path = u"./"_s + path;

    const int rule = OutputExistsRule(s, run);
    fx.ExistsRule = rule;
    if (run.bAutoConvert && !run.OutFile.isEmpty() && QFileInfo(path).isDir()) {
        // The output file the user named is a folder: numbering it would write a file named
        // like the folder without extension, and overwriting cannot work.
        status = OutputIsFolderStatus(ctx.Strings);
        error = u"not converted, the output \""_s + path + u"\" is a folder"_s;
        fx.Outcome = TNamingOutcome::Refused;
        return path;
    }
    // A path planned by an earlier row counts as a clash even if its file does not exist yet.
    const bool takenInRun = ctx.IsTakenInRun && ctx.IsTakenInRun(path);
    if (takenInRun || PathEntryExists(path)) {
        const QString renamed = AppStringsOr(ctx.Strings).Main.OK_Renamed;
        if (rule == 2) {
            status = AppStringsOr(ctx.Strings).Main.Skipped;
            fx.Outcome = TNamingOutcome::Skip;
        } else if (rule == 1) {
            // Tested before the clash with an earlier output, so a path that is both an input and
            // taken in this run gets a new name, not a refusal.
            if (sameFile(path, input) || (ctx.IsListedInput && ctx.IsListedInput(path))) {
                // An input is never overwritten by an output: its own or another listed one.
                // The status says what happened: a new name, not an overwrite.
                path = MakeUniqueFileName(path, u"_"_s, 3, ctx.IsTakenInRun);
                status = renamed;
            } else if (takenInRun) {
                // Two rows of one run must not write one file: the later one would destroy the
                // earlier one's result.
                status = OutputTakenStatus(ctx.Strings);
                error = u"not converted, \""_s + path + u"\" was written by an earlier file of this run"_s;
                fx.Outcome = TNamingOutcome::Refused;
            } else {
                status = AppStringsOr(ctx.Strings).Main.OK_Overwritten;
            }
        } else {
            path = MakeUniqueFileName(path, u"_"_s, 3, ctx.IsTakenInRun);
            status = renamed;
        }
    }
    return path;
}
