/*
 * Fills the settings state's run-time lists from text files and parsed records, falling back to
 * compiled-in resolutions when their file cannot be read. LoadValueLists opens one bulk change and
 * calls a loader per list. A loader builds its complete list first and only then passes it to
 * setItems, so a failed read cannot leave a control half filled. Resolution entries stay in file
 * form until ResolutionDisplayItem turns them into list text. The prefix, suffix and directory
 * loaders save the box's text before replacing the items and set it again afterwards.
 */
#include "base/state/ValueLists.h"

#include "base/core/AppParams.h"

#include "base/core/AppStrings.h"
#include "base/state/ControlNames.h"
#include "base/state/ControlSchema.h"
#include "base/state/SettingsState.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

QStringList BuiltInFileNamePrefixItems() {
    return {QStringLiteral(" - <TIMESTAMP>"), QStringLiteral(" - <VEncoder>"),
            QStringLiteral(" - <AEncoder>"), QStringLiteral(" - [<VEncoder> <AEncoder>]")};
}

QStringList BuiltInFileNameSuffixItems() {
    return BuiltInFileNamePrefixItems();
}

// The entries come in four groups: heights, widths, percentages, then fixed sizes ordered by pixel
// count rather than width, which is why 720 x 480 comes before 704 x 576. They must keep the file
// form, because LoadResolutionList passes them through the same display conversion as entries read
// from a file.
QStringList BuiltInResolutionEntries() {
    QStringList entries;
    for (int h :
         {200, 240, 480, 576, 600, 720, 768, 854, 960, 1024, 1050, 1080, 1200, 1440, 1600, 1800, 2048, 2160})
        entries << u"[scaleH=" + QString::number(h) + u']';
    for (int w : {320, 352, 640, 720, 768, 800, 854, 1024, 1152, 1280, 1400, 1440, 1600, 1680, 1920, 2048,
                  2560, 3200, 3840})
        entries << u"[scaleW=" + QString::number(w) + u']';
    entries << QStringLiteral("200% of original");
    for (int p = 190; p >= 110; p -= 10)
        entries << QString::number(p) + u'%';
    // Starting again at 90 leaves 100% out, so the list steps from 110% straight to 90%.
    for (int p = 90; p >= 10; p -= 10)
        entries << QString::number(p) + u'%';
    static const char* const kSizes[] = {
        "128 x 96 - 12 288 pixels - 4:3 (1.33) - SQCIF",
        "160 x 120 - 19 200 pixels - 4:3 (1.33) - QQVGA",
        "176 x 144 - 25 344 pixels - 11:9 (1.22) - QCIF",
        "320 x 200 - 64 000 pixels - 16:10 (1.6) - CGA",
        "320 x 240 - 76 800 pixels - 4:3 (1.33) - QVGA",
        "352 x 288 - 101 376 pixels - 11:9 (1.22) - CIF",
        "640 x 350 - 224 000 pixels - 64:35 (1.83) - EGA",
        "640 x 480 - 307 200 pixels - 4:3 (1.33) - VGA",
        "720 x 480 - 345 600 pixels - 3:2 (1.5) - NTSC",
        "704 x 576 - 405 504 pixels - 11:9 (1.22) - 4CIF",
        "854 x 480 - 409 920 pixels - 16:9 (1.78) - WVGA",
        "768 x 576 - 442 368 pixels - 4:3 (1.33) - PAL",
        "800 x 600 - 480 000 pixels - 4:3 (1.33) - SVGA",
        "1024 x 768 - 786 432 pixels - 4:3 (1.33) - XGA",
        "1152 x 768 - 884 736 pixels - 3:2 (1.5)",
        "1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720",
        "1280 x 854 - 1.09 Mp - 3:2 (1.5)",
        "1280 x 960 - 1.23 Mp - 4:3 (1.33)",
        "1280 x 1024 - 1.31 Mp - 5:4 (1.25) - SXGA",
        "1440 x 960 - 1.38 Mp - 3:2 (1.5)",
        "1400 x 1050 - 1.47 Mp - 4:3 (1.33) - SXGA+",
        "1680 x 1050 - 1.76 Mp - 16:10 (1.6) - WSXGA+",
        "1600 x 1200 - 1.92 Mp - 4:3 (1.33) - UXGA",
        "1920 x 1080 - 2.07 Mp - 16:9 (1.78) - HD 1080",
        "1920 x 1200 - 2.30 Mp - 16:10 (1.6) - WUXGA",
        "2048 x 1536 - 3.15 Mp - 4:3 (1.33) - QXGA",
        "2560 x 1440 - 3.69 Mp - 16:9 (1.78) - QHD",
        "2560 x 1600 - 4.10 Mp - 16:10 (1.6) - WQXGA",
        "2560 x 2048 - 5.24 Mp - 5:4 (1.25) - QSXGA",
        "3200 x 1800 - 5.76 Mp - 16:9 (1.78) - QHD+",
        "3840 x 2160 - 8.29 Mp - 16:9 (1.78) - UHD 4K",
        "5120 x 2880 - 14.75 Mp - 16:9 (1.78) - UHD+",
        "7680 x 4320 - 33.18 Mp - 16:9 (1.78) - UHD 8K",
        "15360 x 8640 - 132.71 Mp - 16:9 (1.78) - QUHD",
    };
    for (const char* s : kSizes)
        entries << QString::fromUtf8(s);
    return entries;
}

QString ResolutionDisplayItem(const QString& entry) {
    static const struct {
        const char* prefix;
        const char* shown;
    } kScales[] = {
        {"[SCALEH=", "| Scale to height: "},
        {"[SCALEW=", "- Scale to width: "},
        {"[SCALE=", "+ Scalling: "},
    };
    // The character after "SCALE" is H, W or "=", so an entry can match at most one prefix and the
    // table order does not matter.
    for (const auto& s : kScales) {
        const QString prefix = QString::fromLatin1(s.prefix);
        if (entry.startsWith(prefix, Qt::CaseInsensitive)) {
            // The value sits between "=" and the entry's last character (normally "]").
            const qsizetype len = entry.size() - prefix.size() - 1;
            // For "[scaleH=720]" the size is 12 and the prefix 8, so len is 3 and the result is "|
            // Scale to height: 720". With nothing between prefix and last character, len is 0 or
            // less and the label stands alone.
            return QString::fromLatin1(s.shown) + (len > 0 ? entry.mid(prefix.size(), len) : QString());
        }
    }
    return entry;
}

QStringList ResolutionDisplayItems(const QStringList& entries) {
    QStringList items;
    items.reserve(entries.size());
    for (const QString& e : entries)
        items << ResolutionDisplayItem(e);
    return items;
}

// Only a failed open returns false. A readable file that is empty or holds nothing but comments
// returns true with an empty list, so callers then replace their items with none instead of using
// a fallback.
bool ReadTextList(const QString& path, QStringList& items, bool detectBom) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    // Without a byte-order mark encodingForData gives no value, and the UTF-8 default stays.
    if (detectBom) {
        if (const auto detected = QStringConverter::encodingForData(data))
            encoding = *detected;
    }
    QStringDecoder decoder(encoding); // drops a leading byte-order mark
    const QString text = decoder.decode(data);
    QStringList result;
    for (QString line : text.split(u'\n')) {
        // Splitting at "\n" leaves the "\r" of a Windows line end. It has to go before the empty
        // test, or a blank line would become an item holding just "\r".
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u"//"))
            continue;
        result << line;
    }
    // Assigned only after the whole file is decoded, so the caller's list is never partly changed.
    items = result;
    return true;
}

void LoadResolutionList(TSettingsState& state, const QString& resolutionTxt, const TAppStrings& strings) {
    QStringList entries;
    if (resolutionTxt.isEmpty() || !ReadTextList(resolutionTxt, entries, true))
        entries = BuiltInResolutionEntries();
    // These two fixed items shift the entries by two: the first built-in entry, "[scaleH=200]",
    // becomes item 2.
    QStringList items{AutoText(strings), strings.text(QStringLiteral("Main.Custom"))};
    items << ResolutionDisplayItems(entries);
    const QString name = QStringLiteral("cbResolution");
    state.setItems(name, items);
    // setItems keeps an index that is still valid, so item 0 has to be selected explicitly. A
    // selection made before this call is lost.
    state.setItemIndex(name, 0);
}

void LoadFileNameAffixList(TSettingsState& state, const QString& controlName, const QString& listTxt) {
    QStringList items;
    if (listTxt.isEmpty() || !ReadTextList(listTxt, items, false))
        return;
    const QString text = state.text(controlName);
    state.setItems(controlName, items);
    // setText looks the saved text up among the new items, so the index follows the text: if it
    // was item 2 before and is the first line of the file, item 0 is now selected. Text that is
    // not in the list stays with index -1.
    state.setText(controlName, text);
}

void LoadComboList(TSettingsState& state, const QString& controlName, const QList<TListFileRec>& list) {
    QStringList items;
    // Inactive records are skipped, so item positions can differ from record positions: with the
    // second of three inactive, the third becomes item 1.
    for (const TListFileRec& rec : list)
        if (rec.Active)
            items << rec.ItemValue;
    const QString text = state.text(controlName);
    state.setItems(controlName, items);
    state.setText(controlName, text);
}

void LoadValueLists(TSettingsState& state, const TAppParams& ap, const TAppStrings& strings) {
    // Needs a name to live until the function returns. A temporary would end the group at once,
    // and each loader would announce its own changes.
    const TSettingsState::TBulkChange bulk(state);
    LoadResolutionList(state, ap.ResolutionTxt, strings);
    LoadFileNameAffixList(state, ControlNames::cbOutputFilePrefix, ap.FileNamePrefixTxt);
    LoadFileNameAffixList(state, ControlNames::cbOutputFileSuffix, ap.FileNameSuffixTxt);
    LoadComboList(state, ControlNames::cbOutDir, ap.ArrListOutputDirectories);
}
