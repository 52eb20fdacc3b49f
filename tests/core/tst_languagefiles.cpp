#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString langDir() {
    return qEnvironmentVariable("VIDARRO_SOURCE_DIR") + u"/share/vidarro/lang"_s;
}

// The placeholders a translation must keep, in order of appearance.
QStringList placeholders(const QString& text) {
    static const QRegularExpression re(u"%s|\\\\n"_s);
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

} // namespace

// The shipped language files: the English reference holds every text of the built-in table, and
// every translation has every key of it with the same placeholders.
class TestLanguageFiles : public QObject {
    Q_OBJECT
private slots:
    void englishReferenceMatchesBuiltInTexts() {
        const TQepMemIniFile ini(langDir() + u"/English.ini"_s);
        QVERIFY2(ini.Loaded(), qPrintable(ini.LoadError()));
        QCOMPARE(ini.Encoding(), TIniEncoding::Utf8);
        int keys = 0;
        for (const QString& section : ini.ReadSections())
            keys += int(ini.ReadSection(section).size());
        const QList<TAppStringEntry> entries = TAppStrings().languageEntries();
        QCOMPARE(keys, int(entries.size()));
        for (const TAppStringEntry& e : entries) {
            QVERIFY2(ini.ValueExists(e.Section, e.Key), qPrintable(e.Section + u'/' + e.Key));
            QCOMPARE(ini.ReadString(e.Section, e.Key, QString()), e.Text);
        }
    }

    void shippedFiles_data() {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(langDir()).entryList({u"*.ini"_s}, QDir::Files, QDir::Name);
        QVERIFY(files.contains(u"English.ini"_s));
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << QDir(langDir()).filePath(f);
    }
    void shippedFiles() {
        QFETCH(QString, file);
        const TQepMemIniFile english(langDir() + u"/English.ini"_s);
        const TQepMemIniFile ini(file);
        QVERIFY2(ini.Loaded(), qPrintable(ini.LoadError()));
        QCOMPARE(ini.Encoding(), TIniEncoding::Utf8);
        QVERIFY(!ini.ReadString(u"INFO"_s, u"LangName_InEnglish"_s, QString()).trimmed().isEmpty());
        QVERIFY(!ini.ReadString(u"INFO"_s, u"LangName_Native"_s, QString()).trimmed().isEmpty());
        QStringList problems;
        for (const QString& section : english.ReadSections()) {
            for (const QString& key : english.ReadSection(section)) {
                if (!ini.ValueExists(section, key)) {
                    problems << section + u'/' + key + u": missing"_s;
                    continue;
                }
                if (placeholders(ini.ReadString(section, key, QString())) !=
                    placeholders(english.ReadString(section, key, QString())))
                    problems << section + u'/' + key + u": placeholders differ"_s;
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        TAppStrings strings;
        QVERIFY(strings.LoadFromFile(file));
    }
};

QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
