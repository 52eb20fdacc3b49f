/*
 * Pins the exact text of appFullVersion, including both spaces before the bracket.
 */
#include "base/core/Version.h"

#include <QTest>

class TestVersion : public QObject {
    Q_OBJECT
private slots:
    void fullVersionText() { QCOMPARE(appFullVersion(), QStringLiteral("Vidarro 2.0 BETA 1  [64-bit]")); }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
