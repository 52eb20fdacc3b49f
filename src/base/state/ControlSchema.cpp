/*
 * Builds the list of all settings controls: name, panel, group, kind, items, range and default of
 * each. MakeControlSchema passes one TSchemaBuilder through the add functions, which append
 * definitions section by section under the panel and group set last, and then takes the finished
 * list out. ControlSchema keeps one list with English texts for the whole run, and FindControlDef
 * looks up names in it. The order of items in a list is part of the contract, because
 * GetControlEnabling tests item indexes and not texts.
 */
#include "base/state/ControlSchema.h"

#include "base/core/AppStrings.h"
#include "base/state/ValueLists.h"

#include <QHash>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

using K = TControlKind;

// Makes a list from UTF-8 literals that need no translation. Items that contain a "/" have to come
// through here, since autoList would split them.
QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    list.reserve(int(texts.size()));
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Splits a "/"-separated text into items, drops empty ones and puts Auto first.
QStringList autoList(const QString& autoText, const char* slashSeparated) {
    // The Auto text goes in even when it is empty; VideoBitrateItems relies on that and cuts off
    // exactly one item.
    QStringList items{autoText};
    for (const QString& part : QString::fromUtf8(slashSeparated).split(u'/'))
        if (!part.isEmpty())
            items << part;
    return items;
}

// Here and in the strings below "/" separates the items, so no item may contain one. With Auto in
// front, "50" becomes item 1.
const char* const kBitrates =
    "50/100/150/200/250/300/350/400/450/500/600/700/800/900/1000/1100/1200/1300/1400/1500/1600/"
    "1700/1800/1900/2000/2200/2400/2600/2500/2800/3000/3250/3500/3750/4000/4250/4500/4750/5000/"
    "5500/6000/6500/7000/7500/8000/8500/9000/9500/10000/11000/12000/13000/14000/15000/16000/"
    "17000/18000/19000/20000/22500/25000/27500/30000/32500/35000/35750/40000/42500/45000";
const char* const kX26xPresets =
    "ultrafast/superfast/veryfast/faster/fast/medium/slow/slower/veryslow/placebo";
const char* const kX264Tunes = "film/animation/grain/stillimage/psnr/ssim/fastdecode/zerolatency";
// Shorter than the x264 list: "film" and "stillimage" are missing, so the same index means another
// tune in the two lists.
const char* const kX265Tunes = "animation/grain/psnr/ssim/fastdecode/zerolatency";
const char* const kX264Profiles = "baseline/main/high/high10/high422/high444";
const char* const kX265Profiles =
    "main/main-intra/mainstillpicture/main444-8/main444-intra/main444-stillpicture";
const char* const kX264Levels = "1/1b/1.1/1.2/1.3/2/2.1/2.2/3/3.1/3.2/4/4.1/4.2/5/5.1/5.2";
const char* const kX265Levels = "1/2/2.1/3/3.1/4/4.1/5/5.1/5.2/6/6.1/6.2/8.5";
// The encoder's own word comes first, and some items add " - " and an explanation, so an item's
// text is not always a bare preset name.
const char* const kNvencPresets =
    "slow/medium/fast/hp/hq/bd/ll - low latency/llhq - low latency hq/llhp - low latency hp/lossless/"
    "losslesshp - lossless hp/p1 - fastest (lowest quality)/p2 - faster (lower quality)/"
    "p3 - fast (low quality)/p4 - medium (default)/p5 - slow (good quality)/"
    "p6 - slower (better quality)/p7 - slowest (best quality)";
const char* const kNvencTunes = "hq - High quality/ll - Low latency/ull - Ultra low latency/lossless";
const char* const kNvencH264Profiles = "baseline/main/high/high444p";
const char* const kNvencHevcProfiles = "main/main10/rext";
const char* const kNvencH264Levels = "1/1b/1.1/1.2/1.3/2/2.1/2.2/3/3.1/3.2/4/4.1/4.2/5/5.1/5.2/6.0/6.1/6.2";
// The same levels as kX265Levels without the final "8.5".
const char* const kNvencHevcLevels = "1/2/2.1/3/3.1/4/4.1/5/5.1/5.2/6/6.1/6.2";

// Used by the x264 panel and by both NVENC panels, so a change here reaches all three. "Auto" is
// part of the array and therefore stays untranslated.
const char* const kX264PixelFormats[] = {"Auto",     "yuv420p",     "nv12", "p010le", "yuv444p",
                                         "p016le",   "yuv444p16le", "bgr0", "rgb0",   "gbrp",
                                         "gbrp16le", "cuda",        "d3d11"};

// Quality scale: item i holds the value first + i and the label of that value, if any.
QList<QStringList> qualityScale(int first, int last,
                                std::initializer_list<std::pair<int, const char*>> labels) {
    // A value listed twice keeps the label that comes last, because insert replaces the earlier
    // one.
    QHash<int, QString> byValue;
    for (const auto& [value, label] : labels)
        byValue.insert(value, QString::fromUtf8(label));
    QList<QStringList> columns;
    // Both ends are included, so 0 to 51 gives 52 rows. A value without a label gets an empty
    // second cell, which keeps every row at two columns.
    for (int v = first; v <= last; ++v)
        columns << QStringList{QString::number(v), byValue.value(v)};
    return columns;
}

// Collects definitions in the order of the calls. The panel and group set last apply to each
// control added after them, so panel() has to come before the first control of a section. The
// strings object is held by reference and must outlive the builder.
class TSchemaBuilder {
public:
    explicit TSchemaBuilder(const TAppStrings& strings) : FStrings(strings) {}

    // Looks up a complete key, unlike textCheck, which derives the key from the control name.
    QString tr(const char* key) const { return FStrings.text(QString::fromUtf8(key)); }
    // A check box whose caption is the table's text of its own name ("Main.<name>").
    TControlDef& textCheck(const QString& name) { return check(name, FStrings.text(u"Main."_s + name)); }
    QString autoText() const { return AutoText(FStrings); }

    // Stays in effect until the next call, so a control added in the wrong place silently lands in
    // the previous section.
    void panel(const char* panel, const char* group) {
        FPanel = QString::fromUtf8(panel);
        FGroup = QString::fromUtf8(group);
    }

    // All the other adding methods end up here. The returned reference points into FSchema, and
    // the next add may move the storage, so set further fields through it before adding another
    // control.
    TControlDef& add(const QString& name, K kind) {
        TControlDef def;
        def.name = name;
        def.panel = FPanel;
        def.group = FGroup;
        def.kind = kind;
        FSchema << def;
        return FSchema.last();
    }

    // The default is an index into items; it is stored without a check against the size of the
    // list.
    TControlDef& list(const QString& name, const QStringList& items, int defaultIndex = 0) {
        TControlDef& d = add(name, K::ckList);
        d.items = items;
        d.defaultIndex = defaultIndex;
        return d;
    }
    // Takes a default text besides the index, for a start value that is not given as an item:
    // cbOutDir passes -1 for no item, and cbRotate passes -1 together with "180".
    TControlDef& editable(const QString& name, const QStringList& items, int defaultIndex = 0,
                          const QString& defaultText = {}) {
        TControlDef& d = add(name, K::ckEditableList);
        d.items = items;
        d.defaultIndex = defaultIndex;
        d.defaultText = defaultText;
        return d;
    }
    // Fills items from the first cell of each row, so code that works with items sees the short
    // value and not the description. A row without cells would give an empty item.
    TControlDef& columns(const QString& name, const QList<QStringList>& cols, int defaultIndex = 0) {
        TControlDef& d = add(name, K::ckColumnList);
        d.columns = cols;
        for (const QStringList& c : cols)
            d.items << c.value(0);
        d.defaultIndex = defaultIndex;
        return d;
    }
    // An omitted caption stays empty; the flip and negative boxes are made that way.
    TControlDef& check(const QString& name, const QString& caption = {}) {
        TControlDef& d = add(name, K::ckCheck);
        d.caption = caption;
        return d;
    }
    // Serves number, fraction, up-down and track bar controls alike. Nothing here checks that def
    // lies between min and max, so the caller has to pass a fitting default.
    TControlDef& numeric(const QString& name, K kind, double min, double max, double def, double step = 1) {
        TControlDef& d = add(name, kind);
        d.minimum = min;
        d.maximum = max;
        d.defaultValue = def;
        d.step = step;
        return d;
    }
    TControlDef& memo(const QString& name) { return add(name, K::ckMemo); }

    // Moves the list out of the builder, so it must be the last call.
    QList<TControlDef> take() { return std::move(FSchema); }

private:
    const TAppStrings& FStrings;
    QString FPanel, FGroup;
    QList<TControlDef> FSchema;
};

void addOutput(TSchemaBuilder& b) {
    b.panel("fpOutput", "Output");
    // The order carries meaning: GetExt turns the index into "mp4", "m4v" or "mkv".
    b.list(u"cbOutputFormat"_s, L({"MP4 - MPEG-4 Part 14", "M4V", "MKV - Matroska Multimedia Container"}));
    b.list(u"cbOutputExists"_s, {b.tr("Main.cbOutputExists_Rename"), b.tr("Main.cbOutputExists_Overwrite"),
                                 b.tr("Main.cbOutputExists_Skip")});
    b.textCheck(u"chSaveHtml"_s);
    b.textCheck(u"chKeepDates"_s);
    b.textCheck(u"chDontCopyMetadata"_s);
    b.textCheck(u"chDontCopyChapters"_s);
    b.textCheck(u"chCopySubtitles"_s);
    // "Custom" has to stay at index 4, which GetControlEnabling tests before it enables cbOutDir
    // and its actions.
    b.list(u"cbOutDirMode"_s, {b.tr("Main.OutDirMode_TheSame"), b.tr("Main.OutDirMode_Desktop"),
                               b.tr("Main.OutDirMode_MyVideos"), b.tr("Main.OutDirMode_MyDocuments"),
                               b.tr("Main.OutDirMode_Custom")});
    // Starts without items and without a selection. The flag can be set directly on the returned
    // reference because no other control is added in between.
    b.editable(u"cbOutDir"_s, {}, -1).dynamicItems = true;
    b.editable(u"cbOutputFilePrefix"_s, BuiltInFileNamePrefixItems(), -1).dynamicItems = true;
    b.editable(u"cbOutputFileSuffix"_s, BuiltInFileNameSuffixItems(), -1).dynamicItems = true;
}

void addVideo(TSchemaBuilder& b) {
    b.panel("fpVideo", "Video");
    // The index is the encoder number used everywhere: 0 to 4 encode, 5 copies and 6 is "None".
    // Inserting a row in the middle would shift the numbers that encoderPanel and the codec
    // functions expect.
    TControlDef& enc = b.columns(u"cbVideoEncoder"_s, {L({"H.264 AVC", "libx264   (High quality)"}),
                                                       L({"H.265 HEVC", "libx265   (High quality)"}),
                                                       L({"Nvidia H.264", "NVIDIA NVENC H.264   (GPU)"}),
                                                       L({"Nvidia H.265", "NVIDIA NVENC HEVC   (GPU)"}),
                                                       L({"XVID", "MPEG-4 part 2   (Low quality)"}),
                                                       {u"Copy"_s, b.tr("Main.VideoCodec_Copy")},
                                                       {u"None"_s, b.tr("Main.VideoCodec_None")}});
    // One number per row, in the same order: seven encoders and seven numbers. A new encoder needs
    // its number at the same position.
    enc.categories = {1, 1, 2, 2, 1, 3, 3};
    // Adding this control may move the list's storage, so enc must not be used from here on.
    TControlDef& dec = b.columns(
        u"cbVideoDecoder"_s,
        {L({"Auto", ""}), L({"FFmpeg", "Software decoder"}), L({"CUDA", "GPU - NVIDIA CUDA"}),
         L({"H.264 CUVID", "GPU - Nvidia CUVID H.264"}), L({"H.265 CUVID", "GPU - Nvidia CUVID H.265"}),
         L({"VC1 CUVID", "GPU - Nvidia CUVID VC1"}), L({"AV1 CUVID", "GPU - Nvidia CUVID AV1"}),
         L({"VP8 CUVID", "GPU - Nvidia CUVID VP8"}), L({"VP9 CUVID", "GPU - Nvidia CUVID VP9"}),
         L({"MPEG-4 CUVID", "GPU - Nvidia CUVID MPEG-4"})});
    // Ten numbers for ten decoders: Auto and the software decoder are in group 1, the eight GPU
    // decoders in group 2.
    dec.categories = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    b.editable(u"cbVideoFPS"_s, autoList(b.autoText(), "14.985/15/23.976/24/25/29.97/30/50/60"));
    b.editable(u"cbVideoAspect"_s,
               autoList(b.autoText(), "1:1/2:1/5:4/4:3/1.43/3:2/16:10/16:9/1.85/2.39/12:5"));
    b.textCheck(u"chVideoGopSize"_s);
    // The value counts only with chVideoGopSize: GetControlEnabling enables the field when that
    // box is checked and the video is encoded.
    b.numeric(u"spedVideoGopSize"_s, K::ckNumber, 0, 10000, 20);
    // The only item is the Auto text followed by the text for the first stream; fixedItems is 1 to
    // match it.
    TControlDef& streams = b.list(u"cbVideoStream"_s, {b.autoText() + u' ' + b.tr("Main.FirstVideoStream")});
    streams.dynamicItems = true;
    streams.fixedItems = 1;
}

// The scale starts at 0, so index and value are equal. The row labelled "default" must therefore
// be the default index that addX26x passes, which is 22 here.
QList<QStringList> x264CrfScale() {
    return qualityScale(0, 51,
                        {{0, "lossless - best quality"},
                         {18, "very high quality"},
                         {19, "high quality"},
                         {22, "default"},
                         {26, "high quality"},
                         {27, "medium quality"},
                         {51, "worst quality"}});
}
// The same range as for x264 with the labels moved up; "default" is at 26, in step with addX26x.
QList<QStringList> x265CrfScale() {
    return qualityScale(0, 51,
                        {{0, "lossless - best quality"},
                         {22, "very high quality"},
                         {23, "high quality"},
                         {26, "default"},
                         {31, "high quality"},
                         {32, "medium quality"},
                         {51, "worst quality"}});
}
// Shared by x264, x265 and NVENC H.264, which all start at 16. NVENC HEVC has its own scale
// because its default is 18.
QList<QStringList> qpScale() {
    return qualityScale(0, 51,
                        {{0, "lossless - best quality"},
                         {12, "very high quality"},
                         {13, "high quality"},
                         {16, "default"},
                         {20, "high quality"},
                         {26, "medium quality"},
                         {51, "worst quality"}});
}
// The label "default" moves with defaultAt, which must not hit another labelled value: 26 would be
// overwritten by the later "high quality", and 14 would lose its own label.
QList<QStringList> nvencCqScale(int defaultAt) {
    return qualityScale(0, 51,
                        {{0, "lossless - best quality"},
                         {12, "very high quality"},
                         {14, "high quality"},
                         {defaultAt, "default"},
                         {26, "high quality"},
                         {27, "medium quality"},
                         {51, "worst quality"}});
}
QList<QStringList> nvencHevcQpScale() {
    return qualityScale(0, 51,
                        {{0, "lossless - best quality"},
                         {12, "very high quality"},
                         {13, "high quality"},
                         {18, "default"},
                         {20, "high quality"},
                         {26, "medium quality"},
                         {51, "worst quality"}});
}

// Gives 65 items, and thanks to the leading Auto the index equals the thread count: item 8 is "8".
QStringList threadsItems(const QString& autoText) {
    QStringList items{autoText};
    for (int i = 1; i <= 64; ++i)
        items << QString::number(i);
    return items;
}

// Builds the x264 or the x265 panel from the same steps. Control names are made of a kind, the
// encoder prefix and a suffix, such as "cbH264_x264_QP", and encoderPanel puts the same names
// together, so a renamed suffix has to change in both places.
void addX26x(TSchemaBuilder& b, bool x265) {
    const QString p = x265 ? u"H265_x265_"_s : u"H264_x264_"_s;
    // The return type is spelled out so that the result is a real QString even if Qt's string
    // builder is on, where + gives an expression that refers to its operands.
    auto cb = [&](const char* n) -> QString { return u"cb" + p + QString::fromUtf8(n); };
    auto ch = [&](const char* n) -> QString { return u"ch" + p + QString::fromUtf8(n); };
    auto sped = [&](const char* n) -> QString { return u"sped" + p + QString::fromUtf8(n); };
    const QString a = b.autoText();
    // The panel name must equal the one VideoEncoderPanelName returns for this encoder, because
    // encoderPanel finds its controls by that comparison.
    if (x265)
        b.panel("fpVideo_H265_x265", "H265_x265");
    else
        b.panel("fpVideo_H264_x264", "H264_x264");

    // Starts in mode 1, CRF. The order bitrate, CRF, QP is what encoderPanel reads as 0, 1 and 2.
    b.list(cb("EncodingMode"), L({"Bitrate", "CRF - Constant Rate Factor", "QP - Constant Quantization"}), 1);
    b.editable(cb("Bitrate"), autoList(a, kBitrates));
    // 26 and 22 are indexes, but they also equal the CRF values, as both scales begin at 0.
    b.columns(cb("CRF"), x265 ? x265CrfScale() : x264CrfScale(), x265 ? 26 : 22);
    b.columns(cb("QP"), qpScale(), 16);
    // The different capital letter is part of the two names; ControlNames has them spelled the
    // same way.
    b.check(x265 ? ch("2Pass") : ch("2pass"), b.tr("Main.chVideo2Pass"));
    b.list(cb("Preset"), autoList(a, kX26xPresets));
    b.list(cb("Tune"), autoList(a, x265 ? kX265Tunes : kX264Tunes));
    b.list(cb("Profile"), autoList(a, x265 ? kX265Profiles : kX264Profiles));
    b.list(cb("Level"), autoList(a, x265 ? kX265Levels : kX264Levels));
    b.editable(cb("Threads"), threadsItems(a));
    if (x265) {
        // Auto takes index 0, so the level is the index minus one: "2 - Encoder default" is item
        // 3.
        b.list(cb("Subme"),
               L({"Auto", "0 - Least", "1", "2 - Encoder default", "3", "4", "5", "6", "7 - Most"}));
        b.list(cb("PixelFormat"),
               L({"Auto", "yuv420p", "yuvj420p", "yuv422p", "yuvj422p", "yuv444p", "yuvj444p", "gbrp",
                  "yuv420p10le", "yuv422p10le", "yuv444p10le", "gbrp10le", "yuv420p12le", "yuv422p12le",
                  "yuv444p12le", "gbrp12le", "gray", "gray10le", "gray12le"}));
        b.list(cb("AqMode"),
               L({"Auto", "0 - None", "1 - Uniform AQ", "2 - Auto variance (default)",
                  "3 - auto variance with bias to dark scenes", "4 - auto variance with edge information"}));
    } else {
        // Index minus one is again the level, so "11 - Full RD" is item 12. Two of the texts
        // contain "I/P-frames", which rules out a "/"-separated string.
        b.list(cb("Subme"),
               L({"Auto", "0 - fullpel only (not recommended)", "1 - SAD mode decision, one qpel iteration",
                  "2 - SATD mode decision", "3 - More qpel", "4 - More qpel", "5 - More qpel",
                  "6 - RD mode decision for I/P-frames", "7 - RD mode decision for all frames",
                  "8 - RD refinement for I/P-frames", "9 - RD refinement for all frames",
                  "10 - QP-RD - requires trellis=2, aq-mode>0",
                  "11 - Full RD: disable all early terminations"}));
        QStringList pix;
        for (const char* f : kX264PixelFormats)
            pix << QString::fromUtf8(f);
        b.list(cb("PixelFormat"), pix);
        // These texts carry no number, unlike the x265 ones, so the position alone tells the mode:
        // "None" is item 1.
        b.list(cb("AqMode"), L({"Auto", "None", "Variance AQ (complexity mask)", "Auto-variance AQ",
                                "Auto-variance AQ with bias to dark scenes"}));
    }
    b.textCheck(ch("RcLookahead"));
    // The range is shared, while the start value is 20 for x265 and 15 for x264. encoderPanel
    // enables the field only if the encoder is chosen and the box above is checked.
    b.numeric(sped("RcLookahead"), K::ckNumber, 0, 64, x265 ? 20 : 15);
    b.list(cb("WeightB"), L({"Auto", "Enable", "Disable"}));
    // The controls differ in name as well as in items: x265 gets a plain switch called WeightP,
    // x264 a method list called WeightP_Method.
    if (x265)
        b.list(cb("WeightP"), L({"Auto", "Enable", "Disable"}));
    else
        b.list(cb("WeightP_Method"), L({"Auto", "none", "simple", "smart"}));
    b.textCheck(ch("AqStrength"));
    // The one fractional control of the schema: 0.0 to 3.0 in steps of 0.1, starting at 1.0.
    b.numeric(sped("AqStrength"), K::ckFraction, 0.0, 3.0, 1.0, 0.1);
    if (x265)
        b.list(cb("RdoLevel"), L({"Auto", "1 - Least", "2", "3 - Medium", "5", "6 - Full"}));
    // The first four items agree, then the encoders differ: "star" and "full" for x265, "esa" and
    // "tesa" for x264.
    b.list(cb("MeMethod"), x265 ? L({"Auto", "dia", "hex", "umh", "star", "full"})
                                : L({"Auto", "dia", "hex", "umh", "esa", "tesa"}));
    b.list(cb("Coder"), L({"Auto", "default", "vlc", "cabac"}));
    b.list(cb("DirectPred"),
           L({"Auto", "none", "spatial", "temporal", "auto - automatic selection by encoder"}));
}

// Builds both NVENC panels in the way of addX26x, but with CQ in place of CRF, no two-pass box,
// and an AQ strength list instead of a number field.
void addNvenc(TSchemaBuilder& b, bool hevc) {
    const QString p = hevc ? u"H265_Nvidia_"_s : u"H264_Nvidia_"_s;
    auto cb = [&](const char* n) -> QString { return u"cb" + p + QString::fromUtf8(n); };
    auto ch = [&](const char* n) -> QString { return u"ch" + p + QString::fromUtf8(n); };
    const QString a = b.autoText();
    if (hevc)
        b.panel("fpVideo_H265_Nvidia", "H265_Nvidia");
    else
        b.panel("fpVideo_H264_Nvidia", "H264_Nvidia");

    b.list(cb("EncodingMode"), L({"Bitrate", "CQ - Constant Quality", "QP - Constant Quantization"}), 1);
    b.editable(cb("Bitrate"), autoList(a, kBitrates));
    // The number is given twice, once to place the "default" label and once as the selected index;
    // the two must stay equal.
    b.columns(cb("CQ"), nvencCqScale(hevc ? 24 : 21), hevc ? 24 : 21);
    b.columns(cb("QP"), hevc ? nvencHevcQpScale() : qpScale(), hevc ? 18 : 16);
    b.list(cb("Preset"), autoList(a, kNvencPresets));
    b.list(cb("Tune"), autoList(a, kNvencTunes));
    b.list(cb("Profile"), autoList(a, hevc ? kNvencHevcProfiles : kNvencH264Profiles));
    b.list(cb("Level"), autoList(a, hevc ? kNvencHevcLevels : kNvencH264Levels));
    // Only HEVC has tiers, so the H.264 panel gets no such control.
    if (hevc)
        b.list(cb("Tier"), L({"Auto", "main", "high"}));
    b.list(cb("Gpu"), L({"Auto", "0 - 1st Nvidia GPU", "1 - 2nd Nvidia GPU", "2 - 3rd Nvidia GPU",
                         "3 - 4th Nvidia GPU"}));
    QStringList pix;
    for (const char* f : kX264PixelFormats)
        pix << QString::fromUtf8(f);
    b.list(cb("PixelFormat"), pix);
    b.list(cb("RateControl"),
           L({"Auto", "constqp - Constant QP", "vbr - Variable bitrate", "cbr - Constant bitrate"}));
    b.textCheck(ch("RcLookahead"));
    // The upper limit is 100 here, against 64 for x264 and x265.
    b.numeric(u"sped" + p + u"RcLookahead", K::ckNumber, 0, 100, 15);
    // The first cell holds the short mode word and the second explains it; only the first one
    // reaches items.
    b.columns(cb("Multipass"), {L({"Auto", ""}), L({"disabled", "One pass only"}),
                                L({"qres", "2-pass (Quarter res. / Full res.)"}),
                                L({"fullres", "2-pass (Full res. / Full res.)"})});
    // encoderPanel enables the strength list below from this box, so the suffixes SpatialAQ and
    // AqStrength must be kept.
    b.textCheck(ch("SpatialAQ"));
    // With Auto at index 0, index and strength are equal: item 8 is "8 - default". The loop only
    // adds words to 1, 8 and 15.
    QStringList strength{u"Auto"_s};
    for (int i = 1; i <= 15; ++i) {
        if (i == 1)
            strength << u"1 - low"_s;
        else if (i == 8)
            strength << u"8 - default"_s;
        else if (i == 15)
            strength << u"15 - aggressive"_s;
        else
            strength << QString::number(i);
    }
    b.list(cb("AqStrength"), strength);
    b.textCheck(ch("TemporalAQ"));
}

void addXvid(TSchemaBuilder& b) {
    b.panel("fpVideo_Xvid", "Xvid");
    // There is no QP mode, and the panel starts with bitrate at index 0, unlike the other
    // encoders.
    b.list(u"cbXvid_EncodingMode"_s, L({"Bitrate", "Quality"}), 0);
    b.editable(u"cbXvid_Bitrate"_s, autoList(b.autoText(), kBitrates));
    // This scale begins at 1, so the index is the value minus one: default index 4 selects the
    // value 5.
    b.columns(u"cbXvid_Quality"_s,
              qualityScale(1, 31,
                           {{1, "Best quality"},
                            {4, "Very high quality"},
                            {6, "High quality"},
                            {10, "Medium quality"},
                            {31, "Worst quality"}}),
              4);
    b.list(u"cbXvid_Gmc"_s, L({"Auto", "Enable", "Disable"}));
    // Auto shifts the numbers by one, so "4 - default" is item 5.
    b.list(u"cbXvid_MeQuality"_s, L({"Auto", "0", "1", "2", "3", "4 - default", "5", "6"}));
    b.list(u"cbXvid_MpegQuant"_s, L({"Auto", "H.263", "MPEG"}));
}

void addFilters(TSchemaBuilder& b) {
    b.panel("fpVideoFilters", "VideoFilters");
    // Auto must be item 0 and "Custom" item 1, as GetControlEnabling enables width and height for
    // index 1. The built-in sizes follow from item 2.
    QStringList resolutions{b.autoText(), b.tr("Main.Custom")};
    resolutions << ResolutionDisplayItems(BuiltInResolutionEntries());
    TControlDef& res = b.list(u"cbResolution"_s, resolutions);
    res.dynamicItems = true;
    // Counts the two leading items, Auto and "Custom"; it has to grow if another one is put before
    // the sizes.
    res.fixedItems = 2;
    // A step of 2 from a minimum of 2 keeps stepped sizes even, which video with 4:2:0 colour
    // needs.
    b.numeric(u"udResWidth"_s, K::ckUpDown, 2, 150000, 854, 2);
    b.numeric(u"udResHeight"_s, K::ckUpDown, 2, 150000, 480, 2);
    b.list(u"cbInterlacing"_s,
           {b.autoText(), b.tr("Main.cbInterlacing_Deinterlace"), b.tr("Main.cbInterlacing_KeepOriginal")});
    b.textCheck(u"chConvertColors"_s);
    b.list(u"cbConvertColors"_s, L({"grayscale", "sepia"}));
    b.textCheck(u"chBrightness"_s);
    b.numeric(u"tbBrightness"_s, K::ckTrackBar, -20, 20, 0);
    b.textCheck(u"chSaturation"_s);
    b.numeric(u"tbSaturation"_s, K::ckTrackBar, 1, 30, 10);
    // This box and the next two use check and not textCheck, so no caption is looked up for them.
    b.check(u"chFlipHorizontal"_s);
    b.check(u"chFlipVertical"_s);
    b.check(u"chNegative"_s);
    b.textCheck(u"chRotate"_s);
    QStringList angles;
    // Runs from 15 to 345 in steps of 15 and gives 23 angles; 0 and 360 are left out because they
    // would not turn the picture.
    for (int a = 15; a <= 345; a += 15)
        angles << QString::number(a);
    // 180 is the default as text, not as a selected item, though the list has it too, at index 11.
    b.editable(u"cbRotate"_s, angles, -1, u"180"_s);
    // The four crop fields share one range and start at 0, which cuts nothing; the step is 8.
    for (const char* n : {"udCropTop", "udCropBottom", "udCropLeft", "udCropRight"})
        b.numeric(QString::fromUtf8(n), K::ckUpDown, 0, 5000, 0, 8);
    b.textCheck(u"chDelogo"_s);
    b.numeric(u"spedDelogoX"_s, K::ckNumber, 0, 5000, 0);
    b.numeric(u"spedDelogoY"_s, K::ckNumber, 0, 5000, 0);
    // Width and height start at 1 and not 0, so the logo area is never empty within the range.
    b.numeric(u"spedDelogoWidth"_s, K::ckNumber, 1, 1000, 1);
    b.numeric(u"spedDelogoHeight"_s, K::ckNumber, 1, 1000, 1);
    b.textCheck(u"chDelogo_ShowFrame"_s);
    b.memo(u"meVideoFilters"_s);
}

// Cut-off frequencies of the low-pass filters, in Hz: up to half the highest common sample rate.
constexpr double kLowpassMin = 1;
constexpr double kLowpassMax = 96000;

// Puts all audio controls on the one panel "fpAudio" and separates them by group: "Audio", "AAC"
// and "MP3".
void addAudio(TSchemaBuilder& b) {
    const QString a = b.autoText();
    b.panel("fpAudio", "Audio");
    // The index is tested in GetControlEnabling: 1 is AAC, 2 is MP3, 3 copies and 4 is "None".
    // Only 0 to 2 encode.
    b.list(u"cbAudioCodec"_s, {a, u"AAC - Advanced Audio Codec"_s, u"MP3 - MPEG-1 Layer 3"_s,
                               b.tr("Main.AudioCodec_Copy"), b.tr("Main.AudioCodec_None")});
    b.editable(u"cbAudioBitrate"_s,
               autoList(a, "8/16/24/32/40/48/56/64/80/96/112/128/160/192/224/256/320/384/448/512/576/640"));
    // The items contain a space between the thousands, so "44 100" is not a text that converts to
    // a number as it stands.
    b.editable(u"cbAudioSampling"_s, autoList(a, "16 000/22 050/24 000/32 000/44 100/48 000"));
    // Index and channel count agree only up to 2: item 3 is 4 channels and item 5 is 6.
    b.list(u"cbAudioChannels"_s,
           {a, u"1 - Mono"_s, u"2 - Stereo"_s, u"4 - AAC only"_s, u"5 - AAC only"_s, u"6 - AAC only"_s});
    b.numeric(u"tbAudioVolume"_s, K::ckTrackBar, 1, 300, 100);
    TControlDef& tracks = b.list(u"cbAudioTrackNo"_s, {a + u' ' + b.tr("Main.FirstAudioTrack")});
    tracks.dynamicItems = true;
    tracks.fixedItems = 1;

    // Names the same panel again and changes just the group for the controls that follow.
    b.panel("fpAudio", "AAC");
    // Index 0 selects the "LIBFDK" page and anything else the "FFMPEG" page.
    b.list(u"cbAacEncoder"_s, L({"FDK-AAC", "FFmpeg-AAC"}));
    // With CBR, index 0, the common bit rate applies; with VBR, index 1, cbAacPreset is enabled
    // instead.
    b.list(u"cbAacBitrateMode"_s, L({"CBR - Constant bitrate", "VBR - Variable bitrate"}));
    // The default is an index, so 3 selects preset "4" at about 64 kbps per channel.
    b.columns(u"cbAacPreset"_s,
              {L({"1", "~ 32 kbps / channel"}), L({"2", "~ 40 kbps / channel"}),
               L({"3", "~ 48-56 kbps / channel"}), L({"4", "~ 64 kbps / channel"}),
               L({"5", "~ 80-96 kbps / channel"})},
              3);
    // The automatic row has an empty first cell and "Auto" as its description, so its entry in
    // items is an empty text and not "Auto".
    b.columns(u"cbAacProfile"_s, {L({"", "Auto"}), L({"AAC-LC", "Low complexity"}),
                                  L({"HE-AAC", "High efficiency"}), L({"HE-AAC ver. 2", "Stereo only"}),
                                  L({"LD", "Low delay AAC"}), L({"ELD", "Enhanced low delay AAC"})});
    // The three low-pass boxes share one caption key, so they cannot use textCheck, which would
    // look for a text of their own names.
    b.check(u"chAacLowpass"_s, b.tr("Main.chLowpass"));
    b.numeric(u"spedAacLowpass"_s, K::ckNumber, kLowpassMin, kLowpassMax, 16000);
    b.columns(u"cbAacFFmpegEncodingMethod"_s,
              {L({"", "Auto"}), L({"twoloop", "Two loop searching (TLS) method"}),
               L({"anmr", "ANMR trellis-based (EXPERIMENTAL / SLOW)"}),
               L({"fast", "Constant quantizer method"})});
    b.columns(u"cbAacFFmpegProfile"_s,
              {L({"", "Auto"}), L({"AAC-LC", "Low complexity"}), L({"MPEG/AAC-LC", ""}),
               L({"LTP", "Long term prediction"}), L({"Main", "Main-type prediction"})});
    b.check(u"chAacFFmpegLowpass"_s, b.tr("Main.chLowpass"));
    b.numeric(u"spedAacFFmpegLowpass"_s, K::ckNumber, kLowpassMin, kLowpassMax, 16000);
    b.textCheck(u"chAacFFmpegQuality"_s);
    const QStringList rates =
        L({"~20 kbit/s",  "~28 kbit/s",  "~36 kbit/s",  "~45 kbit/s",  "~52 kbit/s",  "~60 kbit/s",
           "~70 kbit/s",  "~78 kbit/s",  "~88 kbit/s",  "~96 kbit/s",  "~102 kbit/s", "~112 kbit/s",
           "~122 kbit/s", "~132 kbit/s", "~140 kbit/s", "~148 kbit/s", "~158 kbit/s", "~170 kbit/s",
           "~180 kbit/s", "~190 kbit/s", "~200 kbit/s", "~212 kbit/s", "~226 kbit/s", "~238 kbit/s",
           "~250 kbit/s", "~264 kbit/s", "~276 kbit/s", "~288 kbit/s", "~302 kbit/s", "~318 kbit/s"});
    QList<QStringList> quality;
    // The quality is the position plus one, divided by ten: row 0 is "0.1" and the last of the 30
    // rows "3.0". The divisor 10.0 avoids an integer division, and QString::number writes a point
    // in any locale.
    for (int i = 0; i < rates.size(); ++i)
        quality << QStringList{QString::number((i + 1) / 10.0, 'f', 1), rates.at(i)};
    // Index 19 is quality "2.0", about 190 kbit/s.
    b.columns(u"cbAacFFmpegQuality"_s, quality, 19);

    b.panel("fpAudio", "MP3");
    // Index 2 swaps the controls: cbMp3Preset becomes enabled and the common bit rate disabled.
    b.list(u"cbMp3BitrateMode"_s,
           L({"CBR - Constant bitrate", "ABR - Average bitrate", "VBR - Variable / LAME preset"}));
    // Rows have four cells here, and the first is the LAME switch. Default 3 is "-V 2", as "-b320"
    // takes row 0 and pushes the V numbers down by one.
    b.columns(u"cbMp3Preset"_s,
              {L({"-b320", "Insane", "320 kbit/s", "320 kbit/s CBR"}),
               L({"-V 0", "Extreme", "~240", "220-260 kbit/s"}), L({"-V 1", "", "~220", "190-250 kbit/s"}),
               L({"-V 2", "Standard", "~190", "170-210 kbit/s"}), L({"-V 3", "", "~170", "150-195 kbit/s"}),
               L({"-V 4", "Medium", "~160", "140-185 kbit/s"}), L({"-V 5", "", "~130", "120-150 kbit/s"}),
               L({"-V 6", "", "~120", "100-130 kbit/s"}), L({"-V 7", "", "~100", "80-120 kbit/s"}),
               L({"-V 8", "", "~88", "70-105 kbit/s"}), L({"-V 9", "", "~65", "45-85 kbit/s"})},
              3);
    // The empty automatic row comes first, so the index is the quality plus one: "5" is row 6.
    b.columns(u"cbMp3AlgoQuality"_s,
              {L({"", "Auto"}), L({"0", "Highest quality"}), L({"1", ""}), L({"2", "Recommended"}),
               L({"3", ""}), L({"4", ""}), L({"5", "LAME default"}), L({"6", "Good quality"}),
               L({"7", "Medium quality"}), L({"8", "Low quality"}), L({"9", "Poor quality"})});
    b.check(u"chMp3Lowpass"_s, b.tr("Main.chLowpass"));
    b.numeric(u"spedMp3Lowpass"_s, K::ckNumber, kLowpassMin, kLowpassMax, 16000);
    b.list(u"cbMp3StereoMode"_s, L({"Auto", "L/R stereo", "Mid/Side stereo (Joint stereo)"}));
    // The values are not in numeric order: row 1 is "1" and row 2 is "0", so the index cannot
    // stand in for the value.
    b.columns(u"cbMp3BitReservoir"_s, {L({"", "Auto"}), L({"1", "Use bit reservoir"}), L({"0", "Disabled"})});
}

void addAdditional(TSchemaBuilder& b) {
    b.panel("fpAdditional", "Additional");
    // Creates the same five controls for the start and the end of the range, such as "chTimeStart"
    // and "udTimeStartMs"; GetControlEnabling loops over the same parts.
    for (const char* which : {"Start", "End"}) {
        const QString w = QString::fromUtf8(which);
        b.textCheck(u"chTime" + w);
        b.numeric(u"udTime" + w + u'H', K::ckUpDown, 0, 10, 0);
        b.numeric(u"udTime" + w + u'M', K::ckUpDown, 0, 60, 0);
        b.numeric(u"udTime" + w + u'S', K::ckUpDown, 0, 60, 0);
        b.numeric(u"udTime" + w + u"Ms", K::ckUpDown, 0, 999, 0);
    }
    b.memo(u"meParams"_s);
    b.list(u"cbAfterConversion"_s,
           {b.tr("Main.cbAfterConversion_DoNothing"), b.tr("Main.cbAfterConversion_CloseApplication"),
            b.tr("Main.cbAfterConversion_CloseWindows")});
}

} // namespace

// Falls back to the English word when the table gives an empty text, so lists built with it always
// have a visible first item.
QString AutoText(const TAppStrings& strings) {
    const QString text = strings.text(QStringLiteral("Main.Auto"));
    return text.isEmpty() ? QStringLiteral("Auto") : text;
}

QStringList VideoBitrateItems() {
    // Passes an empty Auto text and removes that item again, which leaves only the rates, from
    // "50" on.
    return autoList(QString(), kBitrates).mid(1);
}

// Each call builds a new list with the captions of the given strings. The order of the add calls
// is the order of the controls in the result.
QList<TControlDef> MakeControlSchema(const TAppStrings& strings) {
    TSchemaBuilder b(strings);
    addOutput(b);
    addVideo(b);
    addX26x(b, false);
    addX26x(b, true);
    addNvenc(b, false);
    addNvenc(b, true);
    addXvid(b);
    addFilters(b);
    addAudio(b);
    addAdditional(b);
    return b.take();
}

const QList<TControlDef>& ControlSchema() {
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid. C++ makes the initialisation of a local static run once even with several
    // threads.
    static const QList<TControlDef> schema = MakeControlSchema(TAppStrings::english());
    return schema;
}

const TControlDef* FindControlDef(const QString& name) {
    // The index is built once, from name to position, so a lookup need not walk through the list.
    // If a name occurred twice, the later definition would be found.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QList<TControlDef>& s = ControlSchema();
        for (int i = 0; i < s.size(); ++i)
            h.insert(s.at(i).name, i);
        return h;
    }();
    // -1 marks an unknown name, since 0 is the position of a real control. The caller gets a null
    // pointer then and has to check for it.
    const int i = index.value(name, -1);
    return i < 0 ? nullptr : &ControlSchema().at(i);
}
