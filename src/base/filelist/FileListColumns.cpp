/*
 * Turns columns and stored row values into the texts that a grid shows. A constant table gives
 * each column its name, caption, unit, display kind and default layout. The caption, menu and
 * settings functions read that table, and the first two use the name as the key into the
 * translated strings. FileListCellText instead picks the row's field in its own switch and passes
 * it to the small formatting functions, which the footer shares. Nothing here keeps state, so the
 * calls need no order.
 */
#include "base/filelist/FileListColumns.h"

#include "base/core/AppStrings.h"
#include "base/core/Numbers.h"
#include "base/filelist/FileListRow.h"
#include "base/media/ProbeOutputParser.h"

#include <QLocale>

#include <array>

using namespace Qt::StringLiterals;

namespace {

using D = TColumnDisplay;

// Entries must stand in the order of the enum, because FileListColumnDef uses the enum value as
// the array index and does not search by the Column field. If an enumerator were added without an
// entry, the last element would be zero-filled, and its null Caption would be dereferenced by the
// caption functions.
const std::array<TFileListColumnDef, FileListColumnCount> kColumns = {{
    {colNo, "colNo", "No", "", D::Grouped, true, 40, false},
    {colActive, "colActive", "", "", D::Check, true, 34, false},
    {colIcon, "colIcon", "", "", D::Icon, true, 24, false},
    {colFullFileName, "colFullFileName", "Full file name", "", D::AsStored, false, 220, true},
    {colFileName, "colFileName", "File", "", D::AsStored, true, 220, true},
    {colDirectory, "colDirectory", "Directory", "", D::AsStored, true, 180, false},
    {colSize, "colSize", "Size", "", D::Size, true, 70, false},
    {colDuration, "colDuration", "Duration", "", D::Time, true, 70, false},
    {colVideo, "colVideo", "Video", "", D::AsStored, true, 120, false},
    {colVideoCodec, "colVideoCodec", "Video codec", "", D::AsStored, false, 0, false},
    {colVideoCodecID, "colVideoCodecID", "Video codec ID", "", D::AsStored, false, 0, false},
    {colVideoProfile, "colVideoProfile", "Video profile", "", D::AsStored, false, 0, false},
    {colVideoBitrate, "colVideoBitrate", "Video bitrate", " [kbit/s]", D::Grouped, false, 0, false},
    {colVideoWidth, "colVideoWidth", "Width", "", D::Grouped, false, 0, false},
    {colVideoHeight, "colVideoHeight", "Height", "", D::Grouped, false, 0, false},
    {colVideoResolution, "colVideoResolution", "Resolution", "", D::AsStored, false, 0, false},
    {colVideoDisplayAspect, "colVideoDisplayAspect", "Display aspect", "", D::AsStored, false, 0, false},
    {colVideoFPS, "colVideoFPS", "Frames/sec.", "", D::Decimals2, false, 0, false},
    {colVideoBpp, "colVideoBpp", "Bits/pixel", "", D::Decimals3, false, 0, false},
    {colVideoScanType, "colVideoScanType", "Scan type", "", D::AsStored, false, 0, false},
    {colVideoStreamSize, "colVideoStreamSize", "Video stream size", "", D::Size, false, 0, false},
    {colAudio, "colAudio", "Audio", "", D::AsStored, true, 120, false},
    {colAudioCodec, "colAudioCodec", "Audio codec", "", D::AsStored, false, 0, false},
    {colAudioCodecID, "colAudioCodecID", "Audio codec ID", "", D::AsStored, false, 0, false},
    {colAudioProfile, "colAudioProfile", "Audio profile", "", D::AsStored, false, 0, false},
    {colAudioBitrate, "colAudioBitrate", "Audio bitrate", " [kbit/s]", D::Grouped, false, 0, false},
    {colAudioChannels, "colAudioChannels", "Channels", "", D::Grouped, false, 0, false},
    {colAudioSampling, "colAudioSampling", "Sampling", " [Hz]", D::Grouped, false, 0, false},
    {colAudioStreamSize, "colAudioStreamSize", "Audio stream size", "", D::Size, false, 0, false},
    {colMenu, "colMenu", "Menu", "", D::YesBlank, false, 0, false},
    {colChapterCount, "colChapterCount", "Chapters", "", D::Grouped, false, 0, false},
    {colChapterNo, "colChapterNo", "Chapter No", "", D::Grouped, false, 0, false},
    {colChapterTitle, "colChapterTitle", "Chapter title", "", D::AsStored, false, 0, false},
    {colChapterStart, "colChapterStart", "Chapter start", "", D::ChapterTime, false, 0, false},
    {colChapterEnd, "colChapterEnd", "Chapter end", "", D::ChapterTime, false, 0, false},
    {colStatus, "colStatus", "Status", "", D::AsStored, true, 90, false},
    {colFileType, "colFileType", "", "", D::Hidden, false, 0, false},
    {colStatusInt, "colStatusInt", "", "", D::Hidden, false, 0, false},
}};

} // namespace

// The reference points into the constant table, so it stays valid for callers to keep.
// FileListColumnCount or a larger value makes at() throw std::out_of_range.
const TFileListColumnDef& FileListColumnDef(TFileListColumn column) {
    return kColumns.at(std::size_t(column));
}

// The English Caption only decides whether there is a header at all; the text shown comes from the
// strings. For colVideoBitrate the key is "Main.colVideoBitrate", and the untranslated unit "
// [kbit/s]" is appended to what it yields.
QString FileListColumnCaption(TFileListColumn column, const TAppStrings* strings) {
    const TFileListColumnDef& d = FileListColumnDef(column);
    if (!*d.Caption)
        return {};
    // The file name column is the exception whose string key differs from its Name.
    // FileListColumnMenuCaption makes the same choice, so the two must change together.
    const QString key = column == colFileName ? u"Main.colFile"_s : u"Main."_s + QLatin1String(d.Name);
    QString caption = AppStringsOr(strings).text(key) + QLatin1String(d.CaptionUnit);
    if (column == colFileName || column == colDirectory)
        caption.prepend(u' ');
    return caption;
}

QString FileListColumnSettingsKey(TFileListColumn column) {
    if (column == colFileType || column == colStatusInt)
        return {};
    // The spelling without the "i" is the stored key itself; with another spelling, values saved
    // under it would no longer be found.
    if (column == colVideoCodec)
        return QStringLiteral("colVdeoCodec");
    return QLatin1String(FileListColumnDef(column).Name);
}

QString FileListColumnMenuCaption(TFileListColumn column, const TAppStrings* strings) {
    // The icon column has an empty Caption in the table, so it must be answered before the check
    // for empty captions below, which would leave it without a menu text.
    if (column == colIcon)
        return AppStringsOr(strings).Main.colIcon;
    const TFileListColumnDef& d = FileListColumnDef(column);
    if (!*d.Caption)
        return {};
    const QString key = column == colFileName ? u"Main.colFile"_s : u"Main."_s + QLatin1String(d.Name);
    return AppStringsOr(strings).text(key).trimmed();
}

// Blank instead of "0" keeps a cell empty when its value is unknown or was not read.
QString GroupedPositive(qint64 value) {
    return value > 0 ? GroupThousands(value) : QString();
}

QString SizeCellText(qint64 bytes) {
    return bytes > 0 ? SizeToStr(bytes, u" bytes"_s) : QString();
}

// Adding 500 before the integer division rounds to the nearest second: 3725499 ms gives 3725 s and
// "01:02:05", 3725500 ms gives 3726 s and "01:02:06". Hours do not wrap at 24; the field just
// grows, so 360000000 ms reads "100:00:00". The cell and footer code test the sign before calling.
QString MillisecondsToHms(qint64 ms) {
    const qint64 seconds = (ms + 500) / 1000;
    return u"%1:%2:%3"_s.arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg((seconds / 60) % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

// QString::number writes a point whatever the locale is, so replacing it is enough: 2.5 with two
// decimals becomes "2.50", then "2,50" where the comma is the separator. Thousands are not
// grouped.
QString LocaleDecimals(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

// The Display kind in the column table is not consulted here, so changing how a column looks means
// changing its case too. The switch names each enumerator and has no default, which lets a
// compiler warn when a new column lacks a case.
QString FileListCellText(const TFileListRow& r, TFileListColumn column, const TAppStrings* strings) {
    switch (column) {
    case colNo:
        return GroupThousands(r.No);
    // These columns have no text: the item model shows the first two as a check mark and an icon,
    // and the table marks the next two as hidden. FileListColumnCount is listed only to complete
    // the switch.
    case colActive:
    case colIcon:
    case colFileType:
    case colStatusInt:
    case FileListColumnCount:
        return {};
    case colFullFileName:
        return r.FullFileName;
    case colFileName:
        return r.FileName;
    case colDirectory:
        return r.Directory;
    case colSize:
        return SizeCellText(r.Size);
    case colDuration:
        return r.Duration > 0 ? MillisecondsToHms(r.Duration) : QString();
    case colVideo:
        return r.Video;
    case colVideoCodec:
        return r.VideoCodec;
    case colVideoCodecID:
        return r.VideoCodecID;
    case colVideoProfile:
        return r.VideoProfile;
    case colVideoBitrate:
        return GroupedPositive(r.VideoBitrate);
    case colVideoWidth:
        return GroupedPositive(r.VideoWidth);
    case colVideoHeight:
        return GroupedPositive(r.VideoHeight);
    case colVideoResolution:
        return r.VideoResolution;
    case colVideoDisplayAspect:
        return r.VideoDisplayAspect;
    case colVideoFPS:
        // The test sees the unrounded value, so a tiny positive rate such as 0.004 still shows as
        // "0.00" and not as a blank.
        return r.VideoFPS > 0 ? LocaleDecimals(r.VideoFPS, 2) : QString();
    case colVideoBpp:
        return r.VideoBpp > 0 ? LocaleDecimals(r.VideoBpp, 3) : QString();
    case colVideoScanType:
        return r.VideoScanType;
    case colVideoStreamSize:
        return SizeCellText(r.VideoStreamSize);
    case colAudio:
        return r.Audio;
    case colAudioCodec:
        return r.AudioCodec;
    case colAudioCodecID:
        return r.AudioCodecID;
    case colAudioProfile:
        return r.AudioProfile;
    case colAudioBitrate:
        return GroupedPositive(r.AudioBitrate);
    case colAudioChannels:
        return GroupedPositive(r.AudioChannels);
    case colAudioSampling:
        return GroupedPositive(r.AudioSampling);
    case colAudioStreamSize:
        return SizeCellText(r.AudioStreamSize);
    case colMenu:
        // Any positive value gives the same translated word; zero and negative values leave the
        // cell blank.
        return r.Menu > 0 ? AppStringsOr(strings).Main.Yes : QString();
    case colChapterCount:
        return GroupedPositive(r.ChapterCount);
    case colChapterNo:
        return GroupedPositive(r.ChapterNo);
    case colChapterTitle:
        return r.ChapterTitle;
    case colChapterStart:
        // Unlike the duration, zero is a real value here: a first chapter starting at 0 must show
        // "00:00:00". Only a negative time is blank.
        return r.ChapterStart >= 0 ? MillisecondsToHms(r.ChapterStart) : QString();
    case colChapterEnd:
        return r.ChapterEnd >= 0 ? MillisecondsToHms(r.ChapterEnd) : QString();
    case colStatus:
        return r.Status;
    }
    return {};
}
