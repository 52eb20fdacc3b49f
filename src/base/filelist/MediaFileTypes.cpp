/*
 * Holds one fixed list of extensions and derives from it both the test of a file name and the
 * filter text of the dialog, so an extension added to the list reaches both.
 */
#include "base/filelist/MediaFileTypes.h"

#include <QSet>

using namespace Qt::StringLiterals;

const QStringList& SupportedMediaExtensions() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList list = {
        u"WEBM"_s,    u"AVI"_s,   u"DIVX"_s,   u"XVID"_s, u"MPG"_s,  u"MPEG"_s, u"MPE"_s,  u"MP4V"_s,
        u"WMV"_s,     u"ASF"_s,   u"MP4"_s,    u"M4V"_s,  u"MOV"_s,  u"QT"_s,   u"3GP"_s,  u"3GPP"_s,
        u"3G2"_s,     u"3GP2"_s,  u"3GA"_s,    u"MKV"_s,  u"MKA"_s,  u"FLV"_s,  u"SWF"_s,  u"F4V"_s,
        u"F4P"_s,     u"F4A"_s,   u"F4B"_s,    u"VOB"_s,  u"DAT"_s,  u"RM"_s,   u"RMVB"_s, u"OGM"_s,
        u"OGV"_s,     u"AMV"_s,   u"DVR-MS"_s, u"DAV"_s,  u"M2TS"_s, u"MTS"_s,  u"WTV"_s,  u"TS"_s,
        u"VIDEO"_s,   u"HEVC"_s,  u"MXF"_s,    u"WAV"_s,  u"MP3"_s,  u"AC3"_s,  u"EAC3"_s, u"AAC"_s,
        u"MPC"_s,     u"MPA"_s,   u"MP1"_s,    u"MP2"_s,  u"M4A"_s,  u"M4B"_s,  u"M4P"_s,  u"WMA"_s,
        u"FLAC"_s,    u"SHN"_s,   u"APE"_s,    u"OGG"_s,  u"OGA"_s,  u"WV"_s,   u"AMR"_s,  u"AIFF"_s,
        u"AIF"_s,     u"DTS"_s,   u"GSM"_s,    u"QCP"_s,  u"RA"_s,   u"VQF"_s,  u"THD"_s,  u"TRUEHD"_s,
        u"TRUE-HD"_s, u"DTSHD"_s, u"DTS-HD"_s, u"AVS"_s,  u"M4R"_s,  u"TTA"_s,  u"ISMV"_s, u"ISMA"_s,
        u"OPUS"_s,    u"CAF"_s,   u"DV"_s,
    };
    return list;
}

bool IsSupportedMediaFile(const QString& fileName) {
    // The entries must be upper case, since the lookup below converts the file's extension to
    // upper case.
    static const QSet<QString> set(SupportedMediaExtensions().cbegin(), SupportedMediaExtensions().cend());
    // The extension is what follows the last dot of the name part only: a dot in a folder name
    // does not make an extension.
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // In "/a.b/clip" the last dot is at 2 and the last slash at 4, so the name has no extension.
    if (dot < 0 || dot < slash)
        return false;
    // A name ending in a dot yields an empty extension, which is not in the set.
    return set.contains(fileName.mid(dot + 1).toUpper());
}

QString MediaFileDialogFilter(const QString& description) {
    QStringList patterns;
    patterns.reserve(SupportedMediaExtensions().size());
    for (const QString& ext : SupportedMediaExtensions())
        patterns << u"*."_s + ext.toLower();
    return description + u'|' + patterns.join(u';');
}
