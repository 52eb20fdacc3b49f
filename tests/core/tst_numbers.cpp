/*
 * Pins the number helpers with tables of values: rounding halves to the even neighbour, writing
 * doubles with a dot whatever the locale, reading decimals with a dot or a comma, and grouping
 * digits by thousands. A method ending in _data lists rows, and the method it is named after runs
 * once for each. Two tests change the default locale, which the whole process shares, so cleanup
 * has to restore it.
 */
#include "base/core/Numbers.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and data row, even a failed one, so a German or
    // French default never reaches the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("0.5 down to even") << 0.5 << qint64(0);
        QTest::newRow("1.5 up to even") << 1.5 << qint64(2);
        QTest::newRow("2.5 down to even") << 2.5 << qint64(2);
        QTest::newRow("3.5 up to even") << 3.5 << qint64(4);
        // Zero counts as the even neighbour, so both 0.5 and -0.5 give 0.
        QTest::newRow("-0.5") << -0.5 << qint64(0);
        QTest::newRow("-1.5") << -1.5 << qint64(-2);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        QTest::newRow("below half") << 2.4999 << qint64(2);
        QTest::newRow("above half") << 2.5001 << qint64(3);
        QTest::newRow("negative above half") << -2.5001 << qint64(-3);
        QTest::newRow("integer") << 7.0 << qint64(7);
        // Doubles of this size, just under 2^52, are 0.5 apart, so the half is exact. Adding 0.5
        // and rounding down would give the odd ...495 instead.
        QTest::newRow("large even half") << 4503599627370494.5 << qint64(4503599627370494);
        // Converting a double outside the range of qint64 is undefined in C++, so the limits must
        // be applied before the conversion. The same goes for NaN, which gives 0.
        QTest::newRow("huge clamps") << 1e300 << std::numeric_limits<qint64>::max();
        QTest::newRow("huge negative clamps") << -1e300 << std::numeric_limits<qint64>::min();
        QTest::newRow("nan") << std::nan("") << qint64(0);
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(RoundHalfEven(value), expected);
    }

    void roundHalfEvenTo_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // 0.125 and 0.375 are exact in binary, so they are true halves at two decimals.
        QTest::newRow("0.125 to even") << 0.125 << 2 << 0.12;
        // 37.5 hundredths lie between 37 and 38, and 38 is even; 12.5 in the row above goes down
        // to 12 by the same rule.
        QTest::newRow("0.375 to even") << 0.375 << 2 << 0.38;
        QTest::newRow("one decimal") << 23.976 << 1 << 24.0;
        QTest::newRow("no decimals") << 2.5 << 0 << 2.0;
        // A negative count is treated as 0 decimals, not as rounding to tens: 3.5 becomes 4, not
        // 0.
        QTest::newRow("negative decimals mean none") << 3.5 << -1 << 4.0;
        QTest::newRow("three decimals") << 29.97002997 << 3 << 29.970;
    }
    void roundHalfEvenTo() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        // QCOMPARE on doubles allows a tiny relative difference, so a result need not match the
        // literal to the last bit.
        QCOMPARE(RoundHalfEvenTo(value, decimals), expected);
    }

    void floatToDotStr_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("significant");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << 1.0 << 15 << u"1"_qs;
        QTest::newRow("fraction") << 0.8 << 15 << u"0.8"_qs;
        QTest::newRow("one and a half") << 1.5 << 15 << u"1.5"_qs;
        QTest::newRow("negative") << -0.25 << 15 << u"-0.25"_qs;
        QTest::newRow("zero") << 0.0 << 15 << u"0"_qs;
        // The sign of a negative zero must not reach the text.
        QTest::newRow("negative zero") << -0.0 << 15 << u"0"_qs;
        QTest::newRow("trailing zeros of integer") << 2500.0 << 15 << u"2500"_qs;
        // At 15 significant digits this is 23.9760239760240, and the trailing zero is then
        // dropped.
        QTest::newRow("frame rate") << 24000.0 / 1001.0 << 15 << u"23.976023976024"_qs;
        // The sum is stored as about 0.30000000000000004; the noise lies beyond the 15th digit and
        // disappears.
        QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << 15 << u"0.3"_qs;
        QTest::newRow("small fixed") << 0.0001 << 15 << u"0.0001"_qs;
        QTest::newRow("smallest fixed") << 0.00001 << 15 << u"0.00001"_qs;
        // Between 0.00001 and this value the output changes to an exponent, written with a capital
        // E and without plus sign or padding zeros.
        QTest::newRow("tiny uses exponent") << 0.0000012 << 15 << u"1.2E-6"_qs;
        QTest::newRow("largest fixed") << 123456789012345.0 << 15 << u"123456789012345"_qs;
        QTest::newRow("huge uses exponent") << 1e20 << 15 << u"1E20"_qs;
        QTest::newRow("fewer digits") << 3.14159 << 3 << u"3.14"_qs;
        // Rounding to three digits gives 10.0, so the carry adds an integer digit and the fraction
        // vanishes.
        QTest::newRow("round up carries") << 9.9999 << 3 << u"10"_qs;
    }
    void floatToDotStr() {
        QFETCH(double, value);
        QFETCH(int, significant);
        QFETCH(QString, expected);
        QCOMPARE(FloatToDotStr(value, significant), expected);
        // The separator never follows the locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // German writes a decimal comma, so any use of the default locale would change the text in
        // this second pass.
        QCOMPARE(FloatToDotStr(value, significant), expected);
    }

    void floatToDotStrSpecialValues() {
        QCOMPARE(FloatToDotStr(std::nan("")), u"NAN"_qs);
        QCOMPARE(FloatToDotStr(std::numeric_limits<double>::infinity()), u"INF"_qs);
        QCOMPARE(FloatToDotStr(-std::numeric_limits<double>::infinity()), u"-INF"_qs);
    }

    void floatToDotStrFixed() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(FloatToDotStrFixed(23.976, 3), u"23.976"_qs);
        // Unlike FloatToDotStr, the fixed form keeps trailing zeros to fill the requested
        // decimals.
        QCOMPARE(FloatToDotStrFixed(25.0, 3), u"25.000"_qs);
        // -1.25 is exact in binary, so it is a true half and goes to the even digit 2.
        QCOMPARE(FloatToDotStrFixed(-1.25, 1), u"-1.2"_qs);
        QCOMPARE(FloatToDotStrFixed(0.375, 2), u"0.38"_qs);
        QCOMPARE(FloatToDotStrFixed(7.6, 0), u"8"_qs);
    }

    void tryStrToDecimal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        QTest::newRow("dot") << u"23.976"_qs << true << 23.976;
        QTest::newRow("comma") << u"23,976"_qs << true << 23.976;
        QTest::newRow("integer") << u"25"_qs << true << 25.0;
        QTest::newRow("blanks around") << u"  1.5 "_qs << true << 1.5;
        QTest::newRow("leading sign") << u"-0,5"_qs << true << -0.5;
        QTest::newRow("plus sign") << u"+2"_qs << true << 2.0;
        QTest::newRow("no integer part") << u".5"_qs << true << 0.5;
        QTest::newRow("no fraction digits") << u"3."_qs << true << 3.0;
        QTest::newRow("exponent") << u"1,5e3"_qs << true << 1500.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("blanks only") << u"   "_qs << false << 0.0;
        // A second separator is refused rather than read as digit grouping, so "1.000,5" is no
        // number.
        QTest::newRow("two separators") << u"1.000,5"_qs << false << 0.0;
        QTest::newRow("trailing letters") << u"12abc"_qs << false << 0.0;
        QTest::newRow("separator only") << u"."_qs << false << 0.0;
        QTest::newRow("sign only") << u"-"_qs << false << 0.0;
        QTest::newRow("inner blank") << u"1 5"_qs << false << 0.0;
        QTest::newRow("exponent without digits") << u"1e"_qs << false << 0.0;
        QTest::newRow("infinity") << u"inf"_qs << false << 0.0;
        // Too large for a double: reported as a failure instead of returned as infinity.
        QTest::newRow("overflow") << u"1e999"_qs << false << 0.0;
        QTest::newRow("arabic digits") << u"\u0661\u0662"_qs << false << 0.0;
    }
    void tryStrToDecimal() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        // No row expects -77, so it shows that a failed parse leaves the output variable as it
        // was. StrToDecimalDef must agree with the same number as its default.
        double value = -77.0;
        QCOMPARE(TryStrToDecimal(text, value), ok);
        QCOMPARE(value, ok ? expected : -77.0);
        QCOMPARE(StrToDecimalDef(text, -77.0), ok ? expected : -77.0);
    }

    void groupThousands_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << u"0"_qs;
        QTest::newRow("three digits") << qint64(999) << u"999"_qs;
        QTest::newRow("four digits") << qint64(1000) << u"1 000"_qs;
        QTest::newRow("seven digits") << qint64(1234567) << u"1 234 567"_qs;
        QTest::newRow("negative") << qint64(-1234567) << u"-1 234 567"_qs;
        // The minus sign is not counted as a digit, otherwise a separator would follow it here.
        QTest::newRow("negative three digits") << qint64(-123) << u"-123"_qs;
        QTest::newRow("max") << std::numeric_limits<qint64>::max() << u"9 223 372 036 854 775 807"_qs;
        // The magnitude of the minimum does not fit in qint64, so simply negating the value before
        // grouping would overflow.
        QTest::newRow("min") << std::numeric_limits<qint64>::min() << u"-9 223 372 036 854 775 808"_qs;
    }
    void groupThousands() {
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        QCOMPARE(GroupThousands(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
