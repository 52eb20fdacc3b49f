// The control names and choice tables the code uses agree with the control schema.
#include "base/state/CodecSelection.h"
#include "base/state/ControlEnabling.h"
#include "base/state/ControlNames.h"
#include "base/state/EncoderChoices.h"
#include "base/state/SettingsState.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestControlNames : public QObject {
    Q_OBJECT

private slots:
    void everyNameIsInTheSchema() {
        const TSettingsState state;
        const QStringList names = ControlNames::all();
        // An empty list would let the loop below pass without checking a name.
        QVERIFY(!names.isEmpty());
        for (const QString& name : names)
            QVERIFY2(state.has(name), qPrintable(name));
        // Spot check that a constant holds its own spelling, since the name is the key into the
        // state.
        QCOMPARE(ControlNames::cbVideoEncoder, u"cbVideoEncoder"_s);
    }

    void tablesMatchTheLists() {
        const TSettingsState state;
        // A choice table is indexed by the combo box's item index, so both need the same length;
        // an item added on one side alone would shift or lose choices.
        QCOMPARE(state.itemCount(ControlNames::cbVideoEncoder), VideoEncoderChoiceCount);
        QCOMPARE(state.itemCount(ControlNames::cbAudioCodec), AudioCodecChoiceCount);
        QCOMPARE(state.itemCount(ControlNames::cbOutDirMode), OutDirModeChoiceCount);
        // Valid indexes run from 0 to the count minus 1. Both neighbours of that range give null,
        // which covers a combo box with nothing selected (-1).
        QVERIFY(VideoEncoderChoice(VideoEncoderChoiceCount) == nullptr);
        QVERIFY(VideoEncoderChoice(-1) == nullptr);
        // Each encoder's group is a defaults group of the schema and its panel a panel.
        for (int i = 0; i < VideoEncoderChoiceCount; ++i) {
            const TVideoEncoderChoice* c = VideoEncoderChoice(i);
            // Entries that do not encode, such as copy and none, have no settings panel to look
            // for.
            if (c->Kind != TVideoEncoderKind::Encode)
                continue;
            bool groupSeen = false;
            bool panelSeen = false;
            for (const QString& name : state.names()) {
                // Group and panel may be found on different controls; it is enough that the schema
                // uses each of them somewhere.
                groupSeen = groupSeen || state.def(name)->group == QStringView(c->Group);
                panelSeen = panelSeen || state.def(name)->panel == QStringView(c->Panel);
            }
            QVERIFY2(groupSeen && panelSeen, qPrintable(QString::fromUtf16(c->Group)));
        }
    }

    void videoEncoder_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("ffmpeg");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("converts");
        // The index is the item's position in the combo box, so reordering the items or the table
        // breaks these rows.
        QTest::newRow("x264") << 0 << u"libx264"_s << u"fpVideo_H264_x264"_s << true;
        QTest::newRow("x265") << 1 << u"libx265"_s << u"fpVideo_H265_x265"_s << true;
        QTest::newRow("NVENC H.264") << 2 << u"h264_nvenc"_s << u"fpVideo_H264_Nvidia"_s << true;
        QTest::newRow("NVENC HEVC") << 3 << u"hevc_nvenc"_s << u"fpVideo_H265_Nvidia"_s << true;
        QTest::newRow("Xvid") << 4 << u"libxvid"_s << u"fpVideo_Xvid"_s << true;
        // Copy still gives ffmpeg a codec word but has no panel and does not count as converting;
        // none has no word either.
        QTest::newRow("copy") << 5 << u"copy"_s << QString() << false;
        QTest::newRow("none") << 6 << QString() << QString() << false;
    }
    void videoEncoder() {
        QFETCH(int, index);
        QFETCH(QString, ffmpeg);
        QFETCH(QString, panel);
        QFETCH(bool, converts);
        TSettingsState state;
        QVERIFY(state.setItemIndex(ControlNames::cbVideoEncoder, index));
        QCOMPARE(GetVideoCodecStr(state), ffmpeg);
        QCOMPARE(VideoEncoderPanelName(index), panel);
        QCOMPARE(IsVideoConvert(state), converts);
    }

    void outDirModeWords_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("index");
        QTest::newRow("same") << u"THESAME"_s << 0;
        // Blanks around the word and its case are ignored, as the settings file may have been
        // edited by hand.
        QTest::newRow("lower case, blanks") << u"  desktop "_s << 1;
        QTest::newRow("custom") << u"Custom"_s << 4;
        QTest::newRow("unknown") << u"ELSEWHERE"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void outDirModeWords() {
        QFETCH(QString, word);
        QFETCH(int, index);
        QCOMPARE(OutDirModeIndex(word), index);
        // The way back: the word stored for an index must lead to that same index. Unknown words
        // are skipped, since -1 has no table entry.
        if (index >= 0)
            QCOMPARE(OutDirModeIndex(QString::fromUtf16(OutDirModeChoice(index)->SettingsWord)), index);
    }
};

QTEST_GUILESS_MAIN(TestControlNames)
#include "tst_controlnames.moc"
