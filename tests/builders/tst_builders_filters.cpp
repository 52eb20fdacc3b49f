/*
 * Fixes how the -vf argument of an ffmpeg command line is built from the settings and from facts
 * about the source file. The conversions of a resolution entry and of the user's own filter lines
 * are tested alone. The chain tests put settings into a TSettingsState, join it with a
 * TVideoFileInfo in a TBuildContext and compare the text that GetFiltersStr returns. GetFiltersStr
 * also writes into the TEncodingParams record it is given, so bVideoConvert must be set there
 * before the call, and some tests read the record afterwards.
 */
#include "BuilderTestKit.h"

#include "base/builders/FilterArgs.h"
#include "base/core/EncodingParams.h"
#include "base/state/ValueLists.h"

#include <QTest>

using namespace BuilderTestKit;
using namespace Qt::StringLiterals;

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test itself: it is called first to supply rows for the slot of the same name, so the two
// names must be changed together.
class TestBuildersFilters : public QObject {
    Q_OBJECT

private slots:
    void parseResolutionEntry_data();
    void parseResolutionEntry();
    void chain_data();
    void chain();
    void nothingWhenVideoNotEncoded_data();
    void nothingWhenVideoNotEncoded();
    void oddSizeRuleLeavesNoStaleSide();
    void additionalFilters_data();
    void additionalFilters();
    void decimalsIgnoreLocale();
    void everyBuiltInEntryGivesASize();
};

// sw and sh are the source size, width and height the expected result. A side of -2 asks ffmpeg's
// scale filter to derive it from the other side and keep it even; 0 and 0 mean that the entry gave
// no size.
void TestBuildersFilters::parseResolutionEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("sw");
    QTest::addColumn<int>("sh");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Sides go to the nearest multiple of 8: 854 / 8 = 106.75 is taken as 107 and gives 856, while
    // 480 already fits.
    QTest::newRow("wvga to multiple of 8")
        << u"854 x 480 - 409 920 pixels - 16:9 (1.78) - WVGA"_s << 1920 << 1080 << 856 << 480;
    // Rounding can also go down: 1050 / 8 = 131.25 is taken as 131 and gives 1048, although 1050
    // is even already.
    QTest::newRow("sxga+ height halves to even")
        << u"1400 x 1050 - 1.47 Mp - 4:3 (1.33) - SXGA+"_s << 1920 << 1080 << 1400 << 1048;
    QTest::newRow("hd 720") << u"1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720"_s << 1920 << 1080 << 1280
                            << 720;
    // A percentage is applied to each source side first and rounded after that: half of 1080 is
    // 540, 540 / 8 = 67.5 becomes 68, and the height is 544.
    QTest::newRow("50 percent") << u"50%"_s << 1920 << 1080 << 960 << 544;
    QTest::newRow("200 percent of original") << u"200% of original"_s << 1920 << 1080 << 3840 << 2160;
    // Half of 642 x 362 is 321 x 181. The sides may move in opposite directions: 321 goes down to
    // 320 and 181 goes up to 184.
    QTest::newRow("percent of odd source made even") << u"50%"_s << 642 << 362 << 320 << 184;
    QTest::newRow("scale to height") << u"| Scale to height: 720"_s << 1920 << 1080 << -2 << 720;
    QTest::newRow("scale to width") << u"- Scale to width: 1280"_s << 1920 << 1080 << 1280 << -2;
    QTest::newRow("scaling pair") << u"+ Scalling: 640:360"_s << 1920 << 1080 << 640 << 360;
    // ffmpeg would accept these expressions, but the parser takes integers here and answers with 0
    // for both sides.
    QTest::newRow("scaling pair not integers") << u"+ Scalling: iw/2:ih/2"_s << 1920 << 1080 << 0 << 0;
    QTest::newRow("junk gives zero") << u"whatever"_s << 1920 << 1080 << 0 << 0;
    QTest::newRow("empty gives zero") << u""_s << 1920 << 1080 << 0 << 0;
    // Half of an unknown size, given as 0, stays 0, which is the same answer as for text that
    // cannot be read.
    QTest::newRow("percent of unknown source") << u"50%"_s << 0 << 0 << 0 << 0;
}

void TestBuildersFilters::parseResolutionEntry() {
    QFETCH(QString, entry);
    QFETCH(int, sw);
    QFETCH(int, sh);
    QFETCH(int, width);
    QFETCH(int, height);
    const QSize size = ParseResolutionEntry(entry, sw, sh);
    QCOMPARE(size.width(), width);
    QCOMPARE(size.height(), height);
}

// Settings are short strings: + ticks a box, : sets a number, = sets a text, # picks a list item
// counted from 0, @ fills a list and | sets lines of text. Controls that a row does not name keep
// the values of a new state.
void TestBuildersFilters::chain_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("sw");
    QTest::addColumn<int>("sh");
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QString>("expected");

    const QString hd720 = QStringLiteral("1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720");
    // Cropping 8 lines at the top and 8 at the bottom leaves 1080 - 16 = 1064, written as
    // width:height:x:y. Saturation counts in tenths, so 15 becomes 1.5, and 90 degrees become
    // 1.5708 radians. The order of the filters is part of the check, because ffmpeg hands each
    // filter the picture made by the one before it.
    QTest::newRow("worked example")
        << QStringList{u"udCropTop:8"_s,       u"udCropBottom:8"_s, u"cbResolution@Auto;Custom;"_s + hd720,
                       u"cbResolution#2"_s,    u"chSaturation+"_s,  u"tbSaturation:15"_s,
                       u"chFlipHorizontal+"_s, u"chRotate+"_s,      u"cbRotate=90"_s,
                       u"cbVideoAspect=16:9"_s}
        << 1920 << 1080 << u"Progressive"_s
        << u"-vf crop=1920:1064:0:8,scale=1280:720,hue=s=1.5,hflip,rotate=1.5708,setdar=16/9"_s;
    // Without filters the -vf goes too, since ffmpeg would read whatever followed a bare -vf as
    // the chain.
    QTest::newRow("no filter selected") << QStringList{} << 1920 << 1080 << u"Progressive"_s << u""_s;
    QTest::newRow("only user filters") << QStringList{u"meVideoFilters|  eq=gamma=1.2 |hqdn3d"_s} << 1920
                                       << 1080 << u"Progressive"_s << u"-vf eq=gamma=1.2,hqdn3d"_s;
    // The scan type matches in spite of blanks around it and of upper or lower case. At Auto,
    // MBAFF and PAFF in the rows below count as interlaced, but Mixed does not.
    QTest::newRow("interlaced source at auto")
        << QStringList{} << 1920 << 1080 << u"  INTERLACED "_s << u"-vf yadif"_s;
    QTest::newRow("MBAFF source at auto") << QStringList{} << 1920 << 1080 << u"MBAFF"_s << u"-vf yadif"_s;
    QTest::newRow("PAFF source at auto") << QStringList{} << 1920 << 1080 << u" paff"_s << u"-vf yadif"_s;
    QTest::newRow("mixed scan type at auto stays") << QStringList{} << 1920 << 1080 << u"Mixed"_s << u""_s;
    QTest::newRow("MBAFF source kept original")
        << QStringList{u"cbInterlacing#2"_s} << 1920 << 1080 << u"MBAFF"_s << u""_s;
    QTest::newRow("interlacing keep original")
        << QStringList{u"cbInterlacing#2"_s} << 1920 << 1080 << u"Interlaced"_s << u""_s;
    // Item 1 adds yadif even to a progressive source, just as item 2 in the rows above keeps it
    // away from an interlaced one.
    QTest::newRow("deinterlace forced")
        << QStringList{u"cbInterlacing#1"_s} << 1920 << 1080 << u"Progressive"_s << u"-vf yadif"_s;
    // One crop value is enough: 1920 - 16 = 1904 columns remain, starting at x = 16, with the
    // height untouched.
    QTest::newRow("single crop value")
        << QStringList{u"udCropLeft:16"_s} << 1920 << 1080 << u""_s << u"-vf crop=1904:1080:16:0"_s;
    QTest::newRow("brightness alone") << QStringList{u"chBrightness+"_s, u"tbBrightness:-5"_s} << 1920 << 1080
                                      << u""_s << u"-vf hue=b=-0.5"_s;
    // Both values share one hue filter and are joined by a colon.
    QTest::newRow("saturation and brightness")
        << QStringList{u"chSaturation+"_s, u"tbSaturation:15"_s, u"chBrightness+"_s, u"tbBrightness:2"_s}
        << 1920 << 1080 << u""_s << u"-vf hue=s=1.5:b=0.2"_s;
    // The comma must become a point, because a comma in a chain begins the next filter.
    QTest::newRow("typed aspect with comma")
        << QStringList{u"cbVideoAspect=2,35"_s} << 1920 << 1080 << u""_s << u"-vf setdar=2.35"_s;
    // A quote left in the text could end a quoted argument early, so it is dropped. The colon
    // becomes a slash, as colons separate the options of a filter.
    QTest::newRow("aspect with quotes cannot split the line")
        << QStringList{u"cbVideoAspect=16\":9"_s} << 1920 << 1080 << u""_s << u"-vf setdar=16/9"_s;
    QTest::newRow("aspect with blanks and a line break stays one argument")
        << QStringList{u"cbVideoAspect= 16 : 9\n"_s} << 1920 << 1080 << u""_s << u"-vf setdar=16/9"_s;
    // Text that is no number counts as 0 degrees, and the ticked box still adds the filter.
    QTest::newRow("rotation not an integer")
        << QStringList{u"chRotate+"_s, u"cbRotate=abc"_s} << 1920 << 1080 << u""_s << u"-vf rotate=0.0000"_s;
    QTest::newRow("sepia, flips, negative")
        << QStringList{u"chConvertColors+"_s, u"cbConvertColors#1"_s, u"chFlipVertical+"_s, u"chNegative+"_s}
        << 1920 << 1080 << u""_s
        << u"-vf colorchannelmixer=.393:.769:.189:0:.349:.686:.168:0:.272:.534:.131,vflip,negate"_s;
    QTest::newRow("grayscale") << QStringList{u"chConvertColors+"_s} << 1920 << 1080 << u""_s
                               << u"-vf colorchannelmixer=.3:.4:.3:0:.3:.4:.3:0:.3:.4:.3"_s;
    // delogo comes before yadif, so its position and size refer to the source picture as it is.
    // The frame box adds show=1.
    QTest::newRow("logo removal first, with frame")
        << QStringList{u"chDelogo+"_s,           u"spedDelogoX:10"_s,      u"spedDelogoY:20"_s,
                       u"spedDelogoWidth:100"_s, u"spedDelogoHeight:50"_s, u"chDelogo_ShowFrame+"_s,
                       u"cbInterlacing#1"_s}
        << 1920 << 1080 << u""_s << u"-vf delogo=x=10:y=20:w=100:h=50:show=1,yadif"_s;
    QTest::newRow("custom size") << QStringList{u"cbResolution#1"_s, u"udResWidth:640"_s,
                                                u"udResHeight:360"_s}
                                 << 1920 << 1080 << u""_s << u"-vf scale=640:360"_s;
    // Even at Auto an odd side is raised by one, 321 to 322. The even side is written as 0, which
    // the scale filter reads as the input size.
    QTest::newRow("odd width only") << QStringList{} << 321 << 240 << u""_s << u"-vf scale=322:0"_s;
    QTest::newRow("odd both") << QStringList{} << 321 << 241 << u""_s << u"-vf scale=322:242"_s;
    // Blanks and quotes inside the user's text are kept. The last | makes an empty line, and
    // neither that line nor the comma before it reaches the result.
    QTest::newRow("user filter after aspect, passed as written")
        << QStringList{u"cbVideoAspect=4:3"_s, u"meVideoFilters|drawtext=text='a b',|"_s} << 640 << 480
        << u""_s << u"-vf setdar=4/3,drawtext=text='a b'"_s;
}

void TestBuildersFilters::chain() {
    QFETCH(QStringList, settings);
    QFETCH(int, sw);
    QFETCH(int, sh);
    QFETCH(QString, scan);
    QFETCH(QString, expected);
    TSettingsState state;
    const QString error = applySettings(state, settings);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TVideoFileInfo info = makeInfo(sw, sh);
    info.VideoStreams[0].ScanType = scan;
    TEncodingParams ep;
    // Set by hand because GetFiltersStr is called directly here; with false the result is empty,
    // as nothingWhenVideoNotEncoded() shows.
    ep.bVideoConvert = true;
    const TBuildContext ctx{state, info, exampleEnv()};
    QCOMPARE(GetFiltersStr(ep, ctx), expected);
}

// Items 5 and 6 of the encoder list copy the stream or leave it out. ffmpeg cannot filter a stream
// that it copies.
void TestBuildersFilters::nothingWhenVideoNotEncoded_data() {
    QTest::addColumn<int>("encoder");
    QTest::newRow("copy") << 5;
    QTest::newRow("none") << 6;
}

void TestBuildersFilters::nothingWhenVideoNotEncoded() {
    QFETCH(int, encoder);
    TSettingsState state;
    // Settings from many parts of the chain are switched on, and the odd source size below would
    // call for a scale as well, so an empty result means that the chain as a whole was skipped.
    const QString error =
        applySettings(state, {u"cbVideoEncoder#"_s + QString::number(encoder), u"cbResolution#1"_s,
                              u"chSaturation+"_s, u"chBrightness+"_s, u"chConvertColors+"_s, u"udCropTop:8"_s,
                              u"cbInterlacing#1"_s, u"meVideoFilters|hqdn3d"_s});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TVideoFileInfo info = makeInfo(321, 241);
    TEncodingParams ep;
    ep.bVideoConvert = false;
    const TBuildContext ctx{state, info, exampleEnv()};
    QCOMPARE(GetFiltersStr(ep, ctx), QString());
    // The empty text alone would not show whether the record was marked as using filters, so its
    // flags and fragments are checked too.
    QVERIFY(!ep.Resolution.Scaling);
    QVERIFY(!ep.bFiltersSaturation);
    QVERIFY(!ep.bFiltersBrightness);
    QVERIFY(!ep.bFiltersConvertColors);
    QVERIFY(ep.FiltersCrop.CropStr.isEmpty());
    QVERIFY(ep.FiltersDeinterlace.isEmpty());
}

void TestBuildersFilters::oddSizeRuleLeavesNoStaleSide() {
    // A build with a custom size, then a build of an odd-width file at Auto: the height must not
    // keep the earlier 360.
    TSettingsState state;
    // The numbers 640 and 360 stay in the state after this build, as the later call changes the
    // list item alone. Both builds must share ep, since a new record could not hold an old height.
    QVERIFY(applySettings(state, {u"cbResolution#1"_s, u"udResWidth:640"_s, u"udResHeight:360"_s}).isEmpty());
    TEncodingParams ep;
    ep.bVideoConvert = true;
    const TVideoFileInfo first = makeInfo(1920, 1080);
    QCOMPARE(GetFiltersStr(ep, TBuildContext{state, first, exampleEnv()}),
             QStringLiteral("-vf scale=640:360"));
    QVERIFY(applySettings(state, {u"cbResolution#0"_s}).isEmpty());
    const TVideoFileInfo odd = makeInfo(321, 240);
    QCOMPARE(GetFiltersStr(ep, TBuildContext{state, odd, exampleEnv()}), QStringLiteral("-vf scale=322:0"));
    // 0 stands for the side that keeps its size, and OriginalWidth holds the real 321, not the
    // rounded 322.
    QCOMPARE(ep.Resolution.NewHeight, 0);
    QCOMPARE(ep.Resolution.OriginalWidth, 321);
}

void TestBuildersFilters::additionalFilters_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QStringList{} << u""_s;
    QTest::newRow("only blanks") << QStringList{u"   "_s, u""_s} << u""_s;
    // The comma after b is removed before the lines are joined; otherwise the result would be
    // a,b,,c with an empty filter in it.
    QTest::newRow("trimmed and joined") << QStringList{u" a "_s, u""_s, u"b,"_s, u"c"_s} << u"a,b,c"_s;
    // A line loses one comma at its end and no more, so the second one stays.
    QTest::newRow("one trailing comma removed") << QStringList{u"a,,"_s} << u"a,"_s;
}

void TestBuildersFilters::additionalFilters() {
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    TSettingsState state;
    state.setLines(QStringLiteral("meVideoFilters"), lines);
    QCOMPARE(AdditionalFilters(state), expected);
}

void TestBuildersFilters::decimalsIgnoreLocale() {
    // A QLocale made without arguments takes the current default, so it must be created before the
    // default is changed.
    const QLocale saved;
    // German writes decimals with a comma. A number formatted by this locale would turn 1.5 into
    // 1,5 and so cut the chain in two.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TSettingsState state;
    QVERIFY(applySettings(state, {u"chSaturation+"_s, u"tbSaturation:15"_s, u"chRotate+"_s, u"cbRotate=90"_s,
                                  u"cbVideoAspect=1,85"_s})
                .isEmpty());
    const TVideoFileInfo info = makeInfo();
    TEncodingParams ep;
    ep.bVideoConvert = true;
    const QString chain = GetFiltersStr(ep, TBuildContext{state, info, exampleEnv()});
    // Restored before the compare, because a failing QCOMPARE returns at once and the next test
    // would then run with the German default.
    QLocale::setDefault(saved);
    QCOMPARE(chain, QStringLiteral("-vf hue=s=1.5,rotate=1.5708,setdar=1.85"));
}

void TestBuildersFilters::everyBuiltInEntryGivesASize() {
    // Each shipped entry, in the form the list shows it, must scale to an even size or derive one
    // side (-2); a 0 would mean the entry was not understood.
    const QStringList items = ResolutionDisplayItems(BuiltInResolutionEntries());
    // An empty or shortened list would let the loop pass with little or nothing checked.
    QVERIFY(items.size() > 40);
    for (const QString& item : items) {
        const QSize size = ParseResolutionEntry(item, 1920, 1080);
        // The loop has no row names, so the entry's own text is given as the message to show which
        // one failed.
        QVERIFY2(size.width() != 0 && size.height() != 0, qPrintable(item));
        QVERIFY2(size.width() == -2 || size.width() % 2 == 0, qPrintable(item));
        QVERIFY2(size.height() == -2 || size.height() % 2 == 0, qPrintable(item));
        // With -2 on both sides there would be no given side to derive the other from.
        QVERIFY2(!(size.width() == -2 && size.height() == -2), qPrintable(item));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included at the
// end because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestBuildersFilters)
#include "tst_builders_filters.moc"
