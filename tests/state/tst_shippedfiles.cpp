// The files installed under share/vidarro: the shipped lists say the same as the built-in ones,
// so an installed program starts with the same choices as a portable one, and the English
// language file is offered under its name.
#include "base/core/QepMemIniFile.h"
#include "base/state/ValueLists.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

class TestShippedFiles : public QObject {
    Q_OBJECT

    static QString shipped(const QString& relative) {
        return qEnvironmentVariable("VIDARRO_SOURCE_DIR") + u"/share/vidarro/"_s + relative;
    }

private slots:
    void textLists_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("detectBom");
        QTest::addColumn<QStringList>("builtIn");
        QTest::newRow("resolutions") << u"data/resolutions.txt"_s << true << BuiltInResolutionEntries();
        QTest::newRow("prefixes") << u"data/FileNamePrefix.txt"_s << false << BuiltInFileNamePrefixItems();
        QTest::newRow("suffixes") << u"data/FileNameSuffix.txt"_s << false << BuiltInFileNameSuffixItems();
    }

    void textLists() {
        QFETCH(QString, file);
        QFETCH(bool, detectBom);
        QFETCH(QStringList, builtIn);
        QStringList items;
        QVERIFY2(ReadTextList(shipped(file), items, detectBom), qPrintable(shipped(file)));
        QCOMPARE(items, builtIn);
    }

    void englishLanguageFile() {
        const QString path = shipped(u"lang/English.ini"_s);
        QVERIFY(QFileInfo::exists(path));
        TQepMemIniFile ini(path);
        QVERIFY(ini.Loaded());
        // Offered in the language list under its name.
        QCOMPARE(ini.ReadString(u"INFO"_s, u"LangName_InEnglish"_s, QString()), u"English"_s);
        QCOMPARE(ini.ReadString(u"INFO"_s, u"LangName_Native"_s, QString()), u"English"_s);
    }
};

QTEST_GUILESS_MAIN(TestShippedFiles)
#include "tst_shippedfiles.moc"
