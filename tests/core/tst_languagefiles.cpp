#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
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

    // Walks the built-in table itself: every text a language file can set is in every shipped
    // file, with as many "%s" as the English text (ExpandAppString fills them in order, so a
    // dropped one loses the file name or the count of a message), and no file holds a key the
    // table would never read (a misspelt key leaves its text in English).
    void everyTableKeyInEveryFile_data() { shippedFiles_data(); }
    void everyTableKeyInEveryFile() {
        QFETCH(QString, file);
        const TQepMemIniFile ini(file);
        QVERIFY2(ini.Loaded(), qPrintable(ini.LoadError()));
        const QList<TAppStringEntry> entries = TAppStrings().languageEntries();
        QSet<QString> known;
        QStringList problems;
        for (const TAppStringEntry& e : entries) {
            known.insert(e.Section.toUpper() + u'/' + e.Key.toUpper());
            if (!ini.ValueExists(e.Section, e.Key)) {
                problems << e.Section + u'/' + e.Key + u": missing"_s;
                continue;
            }
            const QString translated = ini.ReadString(e.Section, e.Key, QString());
            if (translated.count(u"%s"_s) != e.Text.count(u"%s"_s))
                problems << e.Section + u'/' + e.Key + u": "_s + QString::number(translated.count(u"%s"_s)) +
                                u" %s instead of "_s + QString::number(e.Text.count(u"%s"_s));
        }
        for (const QString& section : ini.ReadSections())
            for (const QString& key : ini.ReadSection(section))
                if (!known.contains(section.toUpper() + u'/' + key.toUpper()))
                    problems << section + u'/' + key + u": not a text of the table"_s;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
