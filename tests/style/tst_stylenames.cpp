/*
 * Checks the rules that turn a style name into decisions: its family, whether it is dark or the
 * system look, its colour set index, its skin, its button scheme and the style to start with on a
 * dark desktop. The functions get plain values and return plain values, so a row is just input and
 * expected result. The rules do not all cut a name the same way: family takes the first word,
 * while skin and button scheme look at more of it. Several rows exist to hold those differences in
 * place.
 */
#include "base/style/DarkMode.h"
#include "base/style/StyleNames.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Rows come from the slot with the _data ending, which Qt Test calls before the slot it belongs
// to; the columns there and the QFETCH lines must agree in name and type.
class TestStyleNames : public QObject {
    Q_OBJECT
private slots:
    // The family is the first word in upper case, ended by a space, comma, full stop or colon,
    // with outer spaces ignored. Index 8 is the default set, used by names whose family has no set
    // of its own.
    void family_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<int>("set");
        QTest::newRow("Carbon") << u"Carbon"_s << u"CARBON"_s << true << false << 1;
        QTest::newRow("Charcoal Dark Slate")
            << u"Charcoal Dark Slate"_s << u"CHARCOAL"_s << true << false << 2;
        QTest::newRow("TabletDark") << u"TabletDark"_s << u"TABLETDARK"_s << true << false << 7;
        // The space makes the family TABLET, which is neither dark nor tied to set 7. Joining the
        // two words would change all three results.
        QTest::newRow("Tablet Dark") << u"Tablet Dark"_s << u"TABLET"_s << false << false << 8;
        // An empty name counts as the system look, although its family is empty and not WINDOWS.
        QTest::newRow("empty") << QString() << QString() << false << true << 8;
        QTest::newRow("Windows") << u"Windows"_s << u"WINDOWS"_s << false << true << 8;
        QTest::newRow("windows, trimmed") << u"  windows "_s << u"WINDOWS"_s << false << true << 8;
        QTest::newRow("Auric Mod") << u"auric mod"_s << u"AURIC"_s << true << false << 0;
        QTest::newRow("comma") << u"Iceberg,Classico"_s << u"ICEBERG"_s << false << false << 3;
        QTest::newRow("full stop") << u"Luna.Mod"_s << u"LUNA"_s << false << false << 4;
        QTest::newRow("colon") << u"Silver:2"_s << u"SILVER"_s << false << false << 5;
        QTest::newRow("Slate Classico") << u"Slate Classico"_s << u"SLATE"_s << false << false << 6;
        QTest::newRow("Cobalt XEMedia") << u"Cobalt XEMedia"_s << u"COBALT"_s << true << false << 9;
        // This row and the next three are dark yet use the default set, so darkness cannot be
        // worked out from the set index.
        QTest::newRow("Glossy") << u"Glossy"_s << u"GLOSSY"_s << true << false << 8;
        QTest::newRow("Glow") << u"Glow"_s << u"GLOW"_s << true << false << 8;
        QTest::newRow("Onyx Blue") << u"Onyx Blue"_s << u"ONYX"_s << true << false << 8;
        QTest::newRow("Jet") << u"Jet"_s << u"JET"_s << true << false << 8;
        QTest::newRow("unknown") << u"Amethyst Kamri"_s << u"AMETHYST"_s << false << false << 8;
        // The whole first word must match: WINDOWS10 merely begins with WINDOWS and is treated as
        // an unknown style.
        QTest::newRow("Windows10 is no system look")
            << u"Windows10"_s << u"WINDOWS10"_s << false << false << 8;
    }
    void family() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(bool, dark);
        QFETCH(bool, windows);
        QFETCH(int, set);
        QCOMPARE(StyleFamily(name), family);
        QCOMPARE(IsDarkStyle(name), dark);
        QCOMPARE(IsWindowsStyle(name), windows);
        QCOMPARE(StyleColorSetIndex(name), set);
    }

    void familyTests() {
        QVERIFY(IsAuricStyle(u"Auric Mod"_s));
        // Guards against a prefix test, since "Auricle" begins with "Auric" but is a different
        // word.
        QVERIFY(!IsAuricStyle(u"Auricle"_s));
        QVERIFY(IsTabletDarkStyle(u"TabletDark"_s));
        QVERIFY(!IsTabletDarkStyle(u"Tablet Dark"_s));
        QVERIFY(IsCarbonStyle(u"carbon"_s));
        QVERIFY(IsCobaltStyle(u"Cobalt XEMedia"_s));
        QVERIFY(!IsCobaltStyle(u"Carbon"_s));
    }

    // The second argument of StyleSkinName is the skin in use, fixed to "Silver" in skin(), and it
    // comes back for a name that is not recognised.
    void skin_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("skin");
        QTest::newRow("system look") << u"Windows"_s << u"main"_s;
        QTest::newRow("empty") << QString() << u"main"_s;
        QTest::newRow("Carbon") << u"Carbon"_s << u"Carbon"_s;
        QTest::newRow("Auric Mod") << u"Auric Mod"_s << u"Auric"_s;
        QTest::newRow("Charcoal") << u"Charcoal Dark Slate"_s << u"Charcoal"_s;
        QTest::newRow("Cobalt") << u"cobalt xemedia"_s << u"Cobalt"_s;
        QTest::newRow("Iceberg") << u"Iceberg Classico"_s << u"Iceberg"_s;
        QTest::newRow("Luna Mod") << u"Luna Mod"_s << u"Luna"_s;
        QTest::newRow("Silver") << u"Silver"_s << u"Silver"_s;
        QTest::newRow("Slate") << u"Slate Classico Mod"_s << u"Slate"_s;
        // Both spellings share one skin here, unlike in the family table, where the space
        // separates them.
        QTest::newRow("Tablet Dark") << u"Tablet Dark"_s << u"TabletDark"_s;
        QTest::newRow("TabletDark") << u"TabletDark"_s << u"TabletDark"_s;
        // The first word is CARBON, yet the current skin stays. Matching on the family alone would
        // wrongly give "Carbon".
        QTest::newRow("unknown keeps the skin") << u"Carbon Fibre"_s << u"Silver"_s;
    }
    void skin() {
        QFETCH(QString, name);
        QFETCH(QString, skin);
        QCOMPARE(StyleSkinName(name, u"Silver"_s), skin);
    }

    // An empty result means the style has no button scheme of its own. "Auric Mod" has one and
    // plain "Auric" does not, so the family is not enough to decide.
    void buttonScheme_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("Auric Mod") << u"Auric Mod"_s << u"AURIC"_s;
        QTest::newRow("Auric") << u"Auric"_s << QString();
        QTest::newRow("Charcoal Mod") << u"Charcoal Dark Slate Mod"_s << u"CHARCOALDARK"_s;
        QTest::newRow("Iceberg") << u"iceberg classico"_s << u"ICEBERG"_s;
        QTest::newRow("Cobalt") << u"Cobalt XEMedia"_s << u"COBALTXEMEDIA"_s;
        QTest::newRow("Carbon") << u"Carbon"_s << QString();
        QTest::newRow("Windows") << u"Windows"_s << QString();
    }
    void buttonScheme() {
        QFETCH(QString, name);
        QFETCH(QString, scheme);
        QCOMPARE(ButtonSchemeName(name), scheme);
    }

    // The portal number is 1 for dark, 2 for light, 0 for no preference and -1 for no portal. The
    // theme name counts only for the last two, and only when it ends in "-dark" in whatever case.
    void desktopPreference_data() {
        QTest::addColumn<int>("portal");
        QTest::addColumn<QString>("gtk");
        QTest::addColumn<bool>("dark");
        QTest::newRow("portal dark") << 1 << u"Adwaita"_s << true;
        QTest::newRow("portal light beats a dark theme") << 2 << u"Adwaita-dark"_s << false;
        QTest::newRow("no preference, dark theme") << 0 << u"Adwaita-dark"_s << true;
        QTest::newRow("no portal, dark theme") << -1 << u"Yaru-Dark"_s << true;
        QTest::newRow("no portal, light theme") << -1 << u"Adwaita"_s << false;
        // "dark" at the front is part of a colour name here, so a plain search for the word would
        // fail this row.
        QTest::newRow("dark inside the name") << -1 << u"dark-blue"_s << false;
        QTest::newRow("nothing known") << -1 << QString() << false;
    }
    void desktopPreference() {
        QFETCH(int, portal);
        QFETCH(QString, gtk);
        QFETCH(bool, dark);
        QCOMPARE(PrefersDarkScheme(portal, gtk), dark);
    }

    void darkStartStyle() {
        // Auric is dark too and stands earlier in the list, but carbon is chosen, so this is not
        // simply the first dark name. The result keeps the spelling from the list.
        QCOMPARE(DarkStartStyle({u"Windows"_s, u"Auric"_s, u"carbon"_s}), u"carbon"_s);
        QCOMPARE(DarkStartStyle({u"Windows"_s, u"Luna"_s, u"TabletDark"_s}), u"TabletDark"_s);
        // With no dark style on offer the result is empty, and a caller has to expect that.
        // "Tablet Dark" with the space does not count as dark.
        QCOMPARE(DarkStartStyle({u"Windows"_s, u"Luna"_s, u"Tablet Dark"_s}), QString());
    }
};

// No display is needed, as these tests work on strings and numbers alone. The .moc include must
// stay below the class it belongs to.
QTEST_GUILESS_MAIN(TestStyleNames)
#include "tst_stylenames.moc"
