/*
 * Tests an INI store by running small documents through it and comparing what comes back, in
 * memory and byte for byte on disk. Most checks follow one path: put content into a file under a
 * shared temporary folder, construct a store over it, read or change entries, call UpdateFile and
 * compare the file or a second store with the expected text. Qt Test calls the private slots one
 * by one and feeds each slot that has a _data partner one row at a time. The only process-wide
 * state touched is the default locale, which is put back after each run. The last tests cover
 * files that must be refused, and check that a refused or failed write leaves what was on disk.
 */
#include "base/core/QepMemIniFile.h"

#include "RunUnprivileged.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// The UTF-8 byte order mark. Tests put it in front of input to have UTF-8 detected, and in front
// of expected bytes because the store writes it when its encoding is Utf8.
const QByteArray kBom("\xEF\xBB\xBF");

// Encodes without a byte order mark, because QStringEncoder writes one only when asked by a flag.
// Callers that want a mark prepend FF FE or FE FF themselves, which lets the same helper build
// files with and without one.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

// All slots share one temporary folder, so file names matter. The name none.ini is kept for tests
// that work purely in memory: nothing calls UpdateFile on it, so a store over it always starts out
// empty. A test that did save it would leak entries into the others.
class TestQepMemIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;

    QString path(const QString& name) const { return FDir.filePath(name); }

    // A store over a file with `content`.
    QString fixture(const QString& name, const QByteArray& content) {
        const QString p = path(name);
        // QVERIFY expands to a plain return on failure, which does not compile in a function
        // returning QString, hence the void lambda. A failure therefore leaves only the lambda:
        // the test is marked failed, but the path is still returned and the caller carries on.
        [&] { QVERIFY(writeFile(p, content)); }();
        return p;
    }

private slots:
    // Qt Test runs this before the first test and runs none of them if it fails, so later code can
    // use FDir without checking it.
    void initTestCase() { QVERIFY(FDir.isValid()); }
    // Runs after each test function and after each data row, also when one fails, so a German
    // default locale set by one cannot change number handling in the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void exampleDocumentByteForByte() {
        // A locale with a decimal comma is the hard case for WriteDotFloat: the file must still
        // say 0.8, not 0,8.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Guards the premise of the test. If the locale had not taken effect, the dot in the
        // output would prove nothing.
        QVERIFY(QLocale().decimalPoint() == u","_qs);
        const QString file = path(u"example.ini"_qs);
        {
            TQepMemIniFile ini(file);
            QVERIFY(ini.Loaded());
            // The overloads without a section name use the current section, which is MAIN unless
            // set otherwise.
            ini.WriteInteger(u"Left"_qs, 120);
            ini.WriteBool(u"Maximized"_qs, false);
            // The value starts with a blank, which loading would trim. The brackets added by the
            // bound form keep it.
            ini.WriteBoundString(u"OutputFileSuffix"_qs, u" - x"_qs);
            ini.WriteDotFloat(u"spedH264_x264_AqStrength"_qs, 0.8);
            ini.WriteStrings(u"Additional_User"_qs, {u"a"_qs, u" b"_qs}, 100);
            // The file does not exist yet, so there is no encoding to detect. This call is what
            // makes the output start with the mark.
            ini.SetEncoding(TIniEncoding::Utf8);
            QVERIFY(ini.UpdateFile());
        }
        // Shows the written layout in full: CRLF line ends, no blanks around the equals sign, an
        // empty line after each section including the last, booleans as 0 or 1, and list lines
        // numbered from 001 with bounded values.
        const QByteArray expected =
            kBom +
            "[MAIN]\r\nLeft=120\r\nMaximized=0\r\nOutputFileSuffix=[ - x]\r\nspedH264_x264_AqStrength=0.8\r\n"
            "\r\n[Additional_User]\r\nLine_001=[a]\r\nLine_002=[ b]\r\n\r\n";
        QCOMPARE(readFile(file), expected);

        TQepMemIniFile back(file);
        QCOMPARE(back.Encoding(), TIniEncoding::Utf8);
        QCOMPARE(back.ReadBoundString(u"MAIN"_qs, u"OutputFileSuffix"_qs, QString()), u" - x"_qs);
        // The defaults here and below differ from the stored values, so a key that was not found
        // cannot pass as a correct read.
        QCOMPARE(back.ReadDotFloat(u"MAIN"_qs, u"spedH264_x264_AqStrength"_qs, -1.0), 0.8);
        QCOMPARE(back.ReadInteger(u"Left"_qs, 0), 120);
        QCOMPARE(back.ReadBool(u"Maximized"_qs, true), false);
        QStringList lines;
        back.ReadStrings(u"Additional_User"_qs, lines);
        QCOMPARE(lines, (QStringList{u"a"_qs, u" b"_qs}));
    }

    // Each row is a whole file plus one lookup in it. The columns are the bytes on disk, the
    // section and key asked for, and the text that must come back.
    void loading_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<default>" when the key must be missing

        QTest::newRow("blanks around =") << QByteArray("[S]\r\n  key \t =   value  \r\n") << "S"
                                         << "key"
                                         << "value";
        QTest::newRow("header with blanks") << QByteArray("  [  Sec One ]  \r\nk=v\r\n") << "Sec One"
                                            << "k"
                                            << "v";
        QTest::newRow("split at first =") << QByteArray("[S]\r\nk = a = b\r\n") << "S"
                                          << "k"
                                          << "a = b";
        // A key with nothing after the equals sign exists and reads as empty text; the default is
        // for missing keys only.
        QTest::newRow("empty value is not default") << QByteArray("[S]\r\nk=\r\n") << "S"
                                                    << "k"
                                                    << "";
        // The lookup uses the key the line would have had if it were parsed as an entry, so a
        // comment that slipped through would be found.
        QTest::newRow("comment dropped") << QByteArray("[S]\r\n;k=v\r\n") << "S"
                                         << ";k"
                                         << "<default>";
        QTest::newRow("indented comment dropped") << QByteArray("[S]\r\n   ; k=v\r\n") << "S"
                                                  << "; k"
                                                  << "<default>";
        QTest::newRow("before first section dropped") << QByteArray("k=v\r\n[S]\r\n") << "S"
                                                      << "k"
                                                      << "<default>";
        QTest::newRow("case-insensitive lookup") << QByteArray("[Main]\r\nLeft=5\r\n") << "mAIN"
                                                 << "LEFT"
                                                 << "5";
        // The second header differs only in case and reopens the first section, so z is found
        // under A although B lies between them.
        QTest::newRow("repeated section continues")
            << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n") << "A"
            << "z"
            << "3";
        // Loading keeps both entries, and a lookup stops at the first, so the answer is 1 and not
        // the later 2.
        QTest::newRow("first of duplicate keys") << QByteArray("[S]\r\nk=1\r\nk=2\r\n") << "S"
                                                 << "k"
                                                 << "1";
        QTest::newRow("LF line ends") << QByteArray("[S]\nk=v\nj=w\n") << "S"
                                      << "j"
                                      << "w";
        // A lone CR ends a line too, and the last entry counts even without a line end after it.
        QTest::newRow("CR line ends") << QByteArray("[S]\rk=v\rj=w") << "S"
                                      << "j"
                                      << "w";
        // Empty lines from any mix of CR and LF are skipped and do not end the section.
        QTest::newRow("mixed line ends") << QByteArray("[S]\r\n\r\n\rk=v\n\n") << "S"
                                         << "k"
                                         << "v";
        QTest::newRow("tab trimmed") << QByteArray("[S]\r\n\tk=\tv\t\r\n") << "S"
                                     << "k"
                                     << "v";
        QTest::newRow("inner blanks kept") << QByteArray("[S]\r\nk=a  b\r\n") << "S"
                                           << "k"
                                           << "a  b";
        QTest::newRow("missing section") << QByteArray("[S]\r\nk=v\r\n") << "T"
                                         << "k"
                                         << "<default>";
        // Brackets make a header only when the line starts with them. In a value they are ordinary
        // text, and ReadString does not strip them.
        QTest::newRow("brackets inside value") << QByteArray("[S]\r\nk=[x]\r\n") << "S"
                                               << "k"
                                               << "[x]";
        // The literal is split before the letter e because e is a hex digit: written in one piece,
        // the escape \x9F would swallow it.
        QTest::newRow("utf-8 without mark") << QByteArray("[S]\r\nk=Gr\xC3\xB6\xC3\x9F"
                                                          "e\r\n")
                                            << "S"
                                            << "k"
                                            << QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                                                 "e");
        QTest::newRow("utf-8 with mark") << kBom + "[S]\r\nk=\xE2\x82\xAC\r\n"
                                         << "S"
                                         << "k" << QString(u"\u20AC"_qs);
        QTest::newRow("utf-16 le with mark")
            << QByteArray("\xFF\xFE") + utf16(u"[S]\r\nk=\u00E9t\u00E9\r\n"_qs, QStringConverter::Utf16LE)
            << "S"
            << "k" << QString(u"\u00E9t\u00E9"_qs);
        QTest::newRow("utf-16 be with mark")
            << QByteArray("\xFE\xFF") + utf16(u"[S]\nk=\u4E2D\u6587\n"_qs, QStringConverter::Utf16BE) << "S"
            << "k" << QString(u"\u4E2D\u6587"_qs);
        // Without a mark the bytes are 8-bit text; the zero bytes keep the header from matching.
        QTest::newRow("utf-16 without mark")
            << utf16(u"[MAIN]\r\nLeft=120\r\n"_qs, QStringConverter::Utf16LE) << "MAIN"
            << "Left"
            << "<default>";
        // Cutting one byte leaves half a UTF-16 unit at the end of the file. The damage must stay
        // in the last entry, so k still reads.
        QTest::newRow("truncated utf-16")
            << QByteArray("\xFF\xFE") + utf16(u"[S]\r\nk=v\r\nj=w"_qs, QStringConverter::Utf16LE).chopped(1)
            << "S"
            << "k"
            << "v";
        // The byte C3 opens a two-byte sequence that never gets its second byte. The entry before
        // it must be unaffected.
        QTest::newRow("truncated utf-8 sequence") << QByteArray("[S]\r\nk=v\r\nj=\xC3") << "S"
                                                  << "k"
                                                  << "v";
        QTest::newRow("empty file") << QByteArray() << "S"
                                    << "k"
                                    << "<default>";
        // The mark is not content, so a file holding nothing else loads as an empty document.
        QTest::newRow("only a mark") << kBom << "S"
                                     << "k"
                                     << "<default>";
    }
    void loading() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        TQepMemIniFile ini(fixture(u"load.ini"_qs, content));
        // Each row must load, even the empty and the truncated ones: odd content is not a load
        // failure.
        QVERIFY(ini.Loaded());
        const QString defaultValue = u"<default>"_qs;
        QCOMPARE(ini.ReadString(section, key, defaultValue), expected);
        // ValueExists must agree with ReadString. For the row with an empty value this tells an
        // existing key from a missing one.
        QCOMPARE(ini.ValueExists(section, key), expected != defaultValue);
    }

    // Each row holds the input bytes, the encoding that must be detected and the bytes an
    // unchanged store must write back. The output differs from the input in line ends and the
    // closing empty line, not in encoding or mark.
    void detectedEncodingIsKeptForWriting_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("written");
        // Without a mark the file counts as 8-bit text. The bytes C3 A9 come back unchanged and no
        // mark is added.
        QTest::newRow("no mark") << QByteArray("[S]\nk=\xC3\xA9\n") << int(TIniEncoding::System8Bit)
                                 << QByteArray("[S]\r\nk=\xC3\xA9\r\n\r\n");
        QTest::newRow("utf-8") << kBom + "[S]\nk=\xC3\xA9\n"
                               << int(TIniEncoding::Utf8) << kBom + "[S]\r\nk=\xC3\xA9\r\n\r\n";
        // The length is passed explicitly because every second byte is zero, and the plain
        // constructor would stop at the first one. The input is 2 bytes of mark plus 3 characters
        // of 2 bytes, so 8; the output adds two CRLF pairs of 4 bytes each, so 16.
        QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE[\0S\0]\0", 8) << int(TIniEncoding::Utf16LE)
                                   << QByteArray("\xFF\xFE[\0S\0]\0\r\0\n\0\r\0\n\0", 16);
        QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\0[\0S\0]", 8) << int(TIniEncoding::Utf16BE)
                                   << QByteArray("\xFE\xFF\0[\0S\0]\0\r\0\n\0\r\0\n", 16);
    }
    void detectedEncodingIsKeptForWriting() {
        QFETCH(QByteArray, content);
        QFETCH(int, encoding);
        QFETCH(QByteArray, written);
        const QString file = fixture(u"enc.ini"_qs, content);
        {
            TQepMemIniFile ini(file);
            QCOMPARE(int(ini.Encoding()), encoding);
            // Nothing was changed, yet the file is rewritten in the store's own layout, which is
            // why LF in the input becomes CRLF.
            QVERIFY(ini.UpdateFile());
        }
        QCOMPARE(readFile(file), written);
    }

    void explicitEncoding() {
        // A mark-less UTF-16 file reads when the caller names the encoding.
        const QString file =
            fixture(u"explicit.ini"_qs, utf16(u"[S]\r\nk=\u00E9\r\n"_qs, QStringConverter::Utf16LE));
        TQepMemIniFile ini(file, TIniEncoding::Utf16LE);
        QCOMPARE(ini.ReadString(u"S"_qs, u"k"_qs, QString()), u"\u00E9"_qs);
        // A matching mark is skipped, not read as text.
        const QString marked = fixture(u"explicit8.ini"_qs, kBom + "[S]\r\nk=v\r\n");
        TQepMemIniFile ini8(marked, TIniEncoding::Utf8);
        // Read as text, the mark would sit in front of the opening bracket and the first line
        // would no longer be a header, so the section list shows whether it was skipped.
        QCOMPARE(ini8.ReadSections(), QStringList{u"S"_qs});
    }

    // One file collects what a rewrite changes. Comments, empty lines and text before the first
    // section vanish, blanks around keys and values go, and a repeated section is folded into its
    // first occurrence. A line without an equals sign inside a section stays where it was.
    void rewriteDropsCommentsAndKeepsUntouchedSections() {
        const QString file = fixture(u"shared.ini"_qs, "stray line before sections\r\n"
                                                       "; a comment\r\n"
                                                       "[FormMain]\r\n"
                                                       "  Left = 10  \r\n"
                                                       "\r\n"
                                                       "; another comment\r\n"
                                                       "Top=20\r\n"
                                                       "bare text line\r\n"
                                                       "[FormProgress]\r\n"
                                                       "Width=300\r\n"
                                                       "[formmain]\r\n"
                                                       "Height=40\r\n");
        {
            TQepMemIniFile ini(file);
            // Section and key are both spelled differently from the file. The existing entry is
            // updated where it stands and keeps its own spelling, so the file shows Top=25.
            ini.WriteInteger(u"FORMMAIN"_qs, u"top"_qs, 25);
            ini.WriteString(u"FormProgress"_qs, u"Memo"_qs, u"on"_qs);
            ini.WriteString(u"New"_qs, u"k"_qs, u"v"_qs);
            QVERIFY(ini.UpdateFile());
        }
        // Height came from the later [formmain] block and now follows the lines of [FormMain]. The
        // new key ends its section and the new section ends the document.
        QCOMPARE(readFile(file),
                 QByteArray("[FormMain]\r\nLeft=10\r\nTop=25\r\nbare text line\r\nHeight=40\r\n\r\n"
                            "[FormProgress]\r\nWidth=300\r\nMemo=on\r\n\r\n"
                            "[New]\r\nk=v\r\n\r\n"));
    }

    void blanksSurviveOnlyInBoundedForm() {
        const QString file = path(u"blanks.ini"_qs);
        {
            TQepMemIniFile ini(file);
            ini.WriteString(u"S"_qs, u"plain"_qs, u" x "_qs);
            ini.WriteBoundString(u"S"_qs, u"bounded"_qs, u" x "_qs);
            // In memory the text is kept as written.
            QCOMPARE(ini.ReadString(u"S"_qs, u"plain"_qs, QString()), u" x "_qs);
            QVERIFY(ini.UpdateFile());
        }
        TQepMemIniFile ini(file);
        // Loading trims values, so the outer blanks of a plain value are lost on the way through
        // the file.
        QCOMPARE(ini.ReadString(u"S"_qs, u"plain"_qs, QString()), u"x"_qs);
        // The bounds are part of the stored text, so ReadString returns them and only
        // ReadBoundString takes them off.
        QCOMPARE(ini.ReadString(u"S"_qs, u"bounded"_qs, QString()), u"[ x ]"_qs);
        QCOMPARE(ini.ReadBoundString(u"S"_qs, u"bounded"_qs, QString()), u" x "_qs);
        QCOMPARE(ini.ReadBoundString(u"S"_qs, u"missing"_qs, u"def"_qs), u"def"_qs);
    }

    // Each end is handled on its own and loses at most one bound, so a value with only one bracket
    // is still stripped on that side.
    void removeStringBounds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << "[ a ]"
                              << " a ";
        QTest::newRow("left only") << "[abc"
                                   << "abc";
        QTest::newRow("right only") << "abc]"
                                    << "abc";
        QTest::newRow("only bounds") << "[]"
                                     << "";
        // Only the outer pair goes, so a text that itself has brackets survives being written in
        // bound form and read back.
        QTest::newRow("one of each removed") << "[[x]]"
                                             << "[x]";
        QTest::newRow("no bounds") << "abc"
                                   << "abc";
        // The single character is taken as the left bound, and the empty rest has no right bound
        // to remove.
        QTest::newRow("single bracket") << "["
                                        << "";
    }
    void removeStringBounds() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TQepMemIniFile ini(path(u"none.ini"_qs));
        QCOMPARE(ini.RemoveStringBounds(text), expected);
    }

    // Bounds may be longer than one character: two are added and two removed at each end, which
    // fails if the code assumes a length of one.
    void customBounds() {
        TQepMemIniFile ini(path(u"none.ini"_qs));
        ini.SetLeftStringBound(u"<<"_qs);
        ini.SetRightStringBound(u">>"_qs);
        ini.WriteBoundString(u"S"_qs, u"k"_qs, u" v "_qs);
        QCOMPARE(ini.ReadString(u"S"_qs, u"k"_qs, QString()), u"<< v >>"_qs);
        QCOMPARE(ini.ReadBoundString(u"S"_qs, u"k"_qs, QString()), u" v "_qs);
    }

    // Accepts signed decimal, and hex after 0x, 0X or $. Text that is not wholly such a number, or
    // does not fit, gives the default and never a partly parsed value.
    void readInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // Must equal the default passed to ReadInteger in the test below, or the rows that expect
        // it would fail.
        const int def = 7;
        QTest::newRow("decimal") << "42" << 42;
        QTest::newRow("negative") << "-120" << -120;
        QTest::newRow("plus") << "+3" << 3;
        QTest::newRow("hex 0x") << "0x1F" << 31;
        QTest::newRow("hex 0X mixed case") << "0Xff" << 255;
        QTest::newRow("hex dollar") << "$FF" << 255;
        // Hex is read as a 32-bit pattern, so eight digits may set the sign bit: FFFFFFFF is -1.
        // One more digit, as in the "hex too long" row, no longer fits and gives the default.
        QTest::newRow("hex all bits") << "$FFFFFFFF" << -1;
        QTest::newRow("colour") << "0x00FF8000" << 0x00FF8000;
        QTest::newRow("hex too long") << "0x100000000" << def;
        QTest::newRow("bare 0x") << "0x" << def;
        QTest::newRow("bare dollar") << "$" << def;
        QTest::newRow("bad hex digit") << "0x1G" << def;
        QTest::newRow("trailing letters") << "12abc" << def;
        QTest::newRow("decimal point") << "1.5" << def;
        QTest::newRow("empty") << "" << def;
        QTest::newRow("sign only") << "-" << def;
        QTest::newRow("int max") << "2147483647" << 2147483647;
        // Written as a subtraction because 2147483648 alone does not fit an int, so its negation
        // would not have type int.
        QTest::newRow("int min") << "-2147483648" << int(-2147483647 - 1);
        // One above the largest int gives the default; it is not wrapped round to a negative
        // number.
        QTest::newRow("overflow") << "2147483648" << def;
        QTest::newRow("huge") << "99999999999999999999999" << def;
        QTest::newRow("word") << "true" << def;
    }
    void readInteger() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        TQepMemIniFile ini(path(u"none.ini"_qs));
        ini.WriteString(u"S"_qs, u"k"_qs, text);
        QCOMPARE(ini.ReadInteger(u"S"_qs, u"k"_qs, 7), expected);
        QCOMPARE(ini.ReadInteger(u"S"_qs, u"missing"_qs, 7), 7);
    }

    void integersRoundTrip() {
        const QString file = path(u"ints.ini"_qs);
        {
            TQepMemIniFile ini(file);
            ini.WriteInteger(u"S"_qs, u"min"_qs, std::numeric_limits<int>::min());
            ini.WriteInteger(u"S"_qs, u"neg"_qs, -5);
            ini.WriteInteger(u"S"_qs, u"color"_qs, TQepMemIniFile::ColorValue(0x12, 0x34, 0x56));
            QVERIFY(ini.UpdateFile());
        }
        // Red sits in the low byte: 0x12, 0x34 and 0x56 combine to 0x563412, which is 5649426.
        // Integers are written in decimal, whatever form they were made from.
        QCOMPARE(readFile(file), QByteArray("[S]\r\nmin=-2147483648\r\nneg=-5\r\ncolor=5649426\r\n\r\n"));
        TQepMemIniFile ini(file);
        QCOMPARE(ini.ReadInteger(u"S"_qs, u"min"_qs, 0), std::numeric_limits<int>::min());
        int r = 0, g = 0, b = 0;
        TQepMemIniFile::SplitColorValue(ini.ReadInteger(u"S"_qs, u"color"_qs, 0), r, g, b);
        QCOMPARE(r, 0x12);
        QCOMPARE(g, 0x34);
        QCOMPARE(b, 0x56);
    }

    // Each text is read twice, with true and with false as default. Equal results mean the text
    // itself decided; results that follow the default mean it was not accepted.
    void readBool_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fromTrueDefault");
        QTest::addColumn<bool>("fromFalseDefault");
        QTest::newRow("one") << "1" << true << true;
        QTest::newRow("zero") << "0" << false << false;
        QTest::newRow("other non-zero") << "5" << true << true;
        QTest::newRow("negative") << "-1" << true << true;
        QTest::newRow("hex") << "0x10" << true << true;
        // Booleans are read as numbers, where non-zero is true. The word "true" is not a number,
        // so the default comes back.
        QTest::newRow("word") << "true" << true << false;
        QTest::newRow("empty") << "" << true << false;
    }
    void readBool() {
        QFETCH(QString, text);
        QFETCH(bool, fromTrueDefault);
        QFETCH(bool, fromFalseDefault);
        TQepMemIniFile ini(path(u"none.ini"_qs));
        ini.WriteString(u"S"_qs, u"k"_qs, text);
        QCOMPARE(ini.ReadBool(u"S"_qs, u"k"_qs, true), fromTrueDefault);
        QCOMPARE(ini.ReadBool(u"S"_qs, u"k"_qs, false), fromFalseDefault);
        ini.WriteBool(u"S"_qs, u"b"_qs, true);
        QCOMPARE(ini.ReadString(u"S"_qs, u"b"_qs, QString()), u"1"_qs);
        ini.WriteBool(u"S"_qs, u"b"_qs, false);
        QCOMPARE(ini.ReadString(u"S"_qs, u"b"_qs, QString()), u"0"_qs);
    }

    // The dot works under either locale, while the comma counts as decimal separator only where
    // the locale uses it. So "0,8" is 0.8 in German and no number in English.
    void dotFloat_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected"); // -99 = the default
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("dot under comma locale") << german << "1.5" << 1.5;
        QTest::newRow("comma under comma locale") << german << "0,8" << 0.8;
        QTest::newRow("dot under dot locale") << english << "0.8" << 0.8;
        QTest::newRow("comma under dot locale") << english << "0,8" << -99.0;
        QTest::newRow("integer") << german << "3" << 3.0;
        QTest::newRow("negative") << german << "-0.25" << -0.25;
        QTest::newRow("exponent") << english << "1E20" << 1e20;
        QTest::newRow("two dots") << german << "1.2.3" << -99.0;
        // Group separators are refused even in a locale that writes them.
        QTest::newRow("grouped thousands") << english << "1,000.5" << -99.0;
        QTest::newRow("word") << german << "abc" << -99.0;
        QTest::newRow("empty") << german << "" << -99.0;
        // Qt's own conversion accepts "inf" as a number, so this row pins that the store does not.
        QTest::newRow("infinity") << english << "inf" << -99.0;
        QTest::newRow("trailing letters") << english << "1.5x" << -99.0;
    }
    void dotFloat() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        // Set per row before reading, because the meaning of a comma depends on the default
        // locale. The cleanup slot undoes it.
        QLocale::setDefault(locale);
        TQepMemIniFile ini(path(u"none.ini"_qs));
        ini.WriteString(u"S"_qs, u"k"_qs, text);
        QCOMPARE(ini.ReadDotFloat(u"S"_qs, u"k"_qs, -99.0), expected);
    }

    void writeDotFloat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one and a half") << 1.5 << "1.5";
        QTest::newRow("integer") << 1.0 << "1";
        QTest::newRow("fraction") << 0.8 << "0.8";
        QTest::newRow("negative") << -2.0 << "-2";
        // The sum is 0.30000000000000004 in binary floating point. At 15 significant digits the
        // tail rounds away and 0.3 is left.
        QTest::newRow("noise rounded to 15 digits") << 0.1 + 0.2 << "0.3";
        // The quotient is 29.970029970029970 and so on. Rounded to 15 digits it is
        // 29.9700299700300, and the trailing zeros are dropped.
        QTest::newRow("frame rate") << 30000.0 / 1001.0 << "29.97002997003";
    }
    void writeDotFloat() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        // The same text is expected under each locale, so a file written on one system reads the
        // same on another. German and French both use a decimal comma.
        for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::French, QLocale::France)}) {
            QLocale::setDefault(locale);
            TQepMemIniFile ini(path(u"none.ini"_qs));
            ini.WriteDotFloat(u"S"_qs, u"k"_qs, value);
            QCOMPARE(ini.ReadString(u"S"_qs, u"k"_qs, QString()), expected);
            QCOMPARE(ini.ReadDotFloat(u"S"_qs, u"k"_qs, -99.0), expected.toDouble());
        }
    }

    void writeStrings() {
        const QString file = path(u"lists.ini"_qs);
        // More lines than the limit of 100 used below, so the cut is really exercised.
        QStringList many;
        for (int i = 1; i <= 120; ++i)
            many << QStringLiteral("line %1").arg(i);
        {
            TQepMemIniFile ini(file);
            ini.WriteString(u"Memo"_qs, u"Stale"_qs, u"old"_qs);
            ini.WriteString(u"Other"_qs, u"k"_qs, u"v"_qs);
            // Replaces the whole section and does not merge: the stale key goes, only the first
            // 100 lines are stored, and the section takes the spelling given here.
            ini.WriteStrings(u"memo"_qs, many, 100);
            const QStringList keys = ini.ReadSection(u"Memo"_qs);
            QCOMPARE(keys.size(), 100);
            QCOMPARE(keys.first(), u"Line_001"_qs);
            QCOMPARE(keys.last(), u"Line_100"_qs);
            QCOMPARE(ini.ReadString(u"Memo"_qs, u"Line_100"_qs, QString()), u"[line 100]"_qs);
            QVERIFY(!ini.ValueExists(u"Memo"_qs, u"Stale"_qs));
            // The rewritten list moves to the end of the document.
            QCOMPARE(ini.ReadSections(), (QStringList{u"Other"_qs, u"memo"_qs}));

            ini.WriteStrings(u"Empty"_qs, {}, 100);
            QVERIFY(!ini.SectionExists(u"Empty"_qs));
            // An empty list removes a section that exists, and in the case above creates none, so
            // an empty list and a missing section look the same in the file.
            ini.WriteStrings(u"Other"_qs, {}, 100);
            QVERIFY(!ini.SectionExists(u"Other"_qs));
            ini.WriteStrings(u"Wide"_qs, many, 1000);
            QCOMPARE(ini.ReadSection(u"Wide"_qs).last(), u"Line_120"_qs);
            QVERIFY(ini.UpdateFile());
        }
        TQepMemIniFile ini(file);
        // The earlier content shows that ReadStrings replaces the list when the section exists and
        // does not append to it.
        QStringList lines{u"untouched"_qs};
        ini.ReadStrings(u"MEMO"_qs, lines);
        QCOMPARE(lines, many.mid(0, 100));
    }

    // Lines come back in file order whatever their keys are called, so zeta comes before alpha.
    // The line without an equals sign is not an entry and is skipped.
    void readStrings() {
        const QString file =
            fixture(u"read-lists.ini"_qs, "[List]\r\nzeta=[ first]\r\nalpha=second]\r\nLine_003=[]\r\n"
                                          "a bare line\r\n");
        TQepMemIniFile ini(file);
        QStringList lines{u"keep me"_qs};
        // A missing section leaves the caller's list alone, which lets callers fill in defaults
        // beforehand.
        ini.ReadStrings(u"Missing"_qs, lines);
        QCOMPARE(lines, QStringList{u"keep me"_qs});
        ini.ReadStrings(u"list"_qs, lines);
        // Bounds are stripped from each end separately, so "second]" loses its bracket too, and
        // "[]" gives an empty line and not a skipped one.
        QCOMPARE(lines, (QStringList{u" first"_qs, u"second"_qs, QString()}));
        // Here the entries are returned as raw key=value text, with the bounds still in place.
        QCOMPARE(ini.ReadSectionValues(u"List"_qs),
                 (QStringList{u"zeta=[ first]"_qs, u"alpha=second]"_qs, u"Line_003=[]"_qs}));
    }

    // An empty or blank name falls back to MAIN, so entries cannot end up under a nameless header.
    void currentSection_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "MAIN";
        QTest::newRow("blanks") << "  \t "
                                << "MAIN";
        QTest::newRow("named") << "Options"
                               << "Options";
    }
    void currentSection() {
        QFETCH(QString, current);
        QFETCH(QString, expected);
        TQepMemIniFile ini(path(u"none.ini"_qs));
        ini.SetCurrentSection(current);
        ini.WriteInteger(u"k"_qs, 1);
        ini.WriteString(u"s"_qs, u"t"_qs);
        ini.WriteDotFloat(u"f"_qs, 0.5);
        ini.WriteBoundString(u"b"_qs, u" b"_qs);
        ini.WriteBool(u"o"_qs, true);
        QCOMPARE(ini.CurrentSection(), expected);
        // One section in the list proves that the five writing overloads above all went to the
        // current one.
        QCOMPARE(ini.ReadSections(), QStringList{expected});
        // Naming the section explicitly must reach the same entry as the short form used at the
        // end.
        QCOMPARE(ini.ReadInteger(expected, u"k"_qs, 0), 1);
        QCOMPARE(ini.ReadString(u"s"_qs, QString()), u"t"_qs);
        QCOMPARE(ini.ReadDotFloat(u"f"_qs, 0.0), 0.5);
        QCOMPARE(ini.ReadBoundString(u"b"_qs, QString()), u" b"_qs);
        QCOMPARE(ini.ReadBool(u"o"_qs, false), true);
        QCOMPARE(ini.ReadInteger(u"k"_qs, 0), 1);
    }

    void writeReplacesInPlaceKeepingSpelling() {
        const QString file = fixture(u"case.ini"_qs, "[Main]\r\nLeft=1\r\nTop=2\r\n");
        {
            TQepMemIniFile ini(file);
            // Only the value changes. Position and spelling stay as in the file, so saving does
            // not reshuffle entries.
            ini.WriteInteger(u"MAIN"_qs, u"left"_qs, 9);
            QVERIFY(ini.UpdateFile());
        }
        QCOMPARE(readFile(file), QByteArray("[Main]\r\nLeft=9\r\nTop=2\r\n\r\n"));
    }

    void caseSensitiveLookup() {
        TQepMemIniFile ini(fixture(u"cs.ini"_qs, "[Main]\r\nLeft=1\r\n"));
        // Set after loading, and it takes effect at once because case is compared at lookup; the
        // document keeps the original spellings.
        ini.SetCaseSensitive(true);
        QCOMPARE(ini.ReadInteger(u"Main"_qs, u"Left"_qs, 0), 1);
        QCOMPARE(ini.ReadInteger(u"main"_qs, u"Left"_qs, 0), 0);
        QCOMPARE(ini.ReadInteger(u"Main"_qs, u"left"_qs, 0), 0);
        // Sections that differ only in case exist side by side while case counts ...
        ini.WriteInteger(u"MAIN"_qs, u"Left"_qs, 2);
        QCOMPARE(ini.ReadSections(), (QStringList{u"Main"_qs, u"MAIN"_qs}));
        QCOMPARE(ini.ReadInteger(u"MAIN"_qs, u"Left"_qs, 0), 2);
        // ... and without it the first of them is the one found.
        ini.SetCaseSensitive(false);
        QCOMPARE(ini.ReadInteger(u"main"_qs, u"LEFT"_qs, 0), 1);
        // The exact spelling MAIN exists as well, but the search stops at the first section that
        // matches, so this reads Main and gives 1, not 2.
        QCOMPARE(ini.ReadInteger(u"MAIN"_qs, u"Left"_qs, 0), 1);
    }

    // A line break inside a value or key would start a new line in the file, and the rest could be
    // read as a header or an entry. Each break, with CR LF counting as one, comes back as a single
    // blank.
    void lineBreaksCannotSplitTheFile() {
        const QString file = path(u"breaks.ini"_qs);
        {
            TQepMemIniFile ini(file);
            ini.WriteString(u"S"_qs, u"k"_qs, u"a\r\n[Injected]\r\nevil=1\nb\rc"_qs);
            ini.WriteBoundString(u"S"_qs, u"line\nkey"_qs, u"x"_qs);
            QVERIFY(ini.UpdateFile());
        }
        TQepMemIniFile ini(file);
        QCOMPARE(ini.ReadSections(), QStringList{u"S"_qs});
        QCOMPARE(ini.ReadString(u"S"_qs, u"k"_qs, QString()), u"a [Injected] evil=1 b c"_qs);
        QCOMPARE(ini.ReadBoundString(u"S"_qs, u"line key"_qs, QString()), u"x"_qs);
    }

    void documentQueries() {
        TQepMemIniFile ini(fixture(u"queries.ini"_qs, "[B]\r\nx=1\r\ny=2\r\nx=3\r\n[A]\r\nz=4\r\n[C]\r\n"));
        QCOMPARE(ini.ReadSections(), (QStringList{u"B"_qs, u"A"_qs, u"C"_qs}));
        QVERIFY(ini.SectionExists(u"c"_qs));
        // Key names are listed as stored, duplicates included, although reading x would give only
        // the first value.
        QCOMPARE(ini.ReadSectionKeyNames(u"b"_qs), (QStringList{u"x"_qs, u"y"_qs, u"x"_qs}));
        QVERIFY(ini.ReadSection(u"C"_qs).isEmpty());
        QVERIFY(ini.ReadSection(u"none"_qs).isEmpty());
        // Deletes every entry with that key. If only the first went, x=3 would surface as its new
        // value.
        ini.DeleteKey(u"B"_qs, u"X"_qs);
        QCOMPARE(ini.ReadSection(u"B"_qs), QStringList{u"y"_qs});
        ini.EraseSection(u"b"_qs);
        QCOMPARE(ini.ReadSections(), (QStringList{u"A"_qs, u"C"_qs}));
        QCOMPARE(ini.ReadInteger(u"A"_qs, u"z"_qs, 0), 4);
        ini.WriteInteger(u"C"_qs, u"w"_qs, 5);
        // ToText gives the document as it would be laid out in the file, but without a mark.
        // Section C had only a header before and now holds an entry.
        QCOMPARE(ini.ToText(), u"[A]\r\nz=4\r\n\r\n[C]\r\nw=5\r\n\r\n"_qs);
    }

    // With the third argument true the destructor saves the file. Without it, changes not passed
    // to UpdateFile are lost, which the second block shows.
    void updateOnExit() {
        const QString file = path(u"on-exit.ini"_qs);
        {
            TQepMemIniFile ini(file, TIniEncoding::Utf8, true);
            ini.WriteString(u"S"_qs, u"k"_qs, u"v"_qs);
        }
        QCOMPARE(readFile(file), kBom + "[S]\r\nk=v\r\n\r\n");
        {
            TQepMemIniFile ini(file);
            ini.WriteString(u"S"_qs, u"k"_qs, u"changed"_qs);
        }
        QCOMPARE(readFile(file), kBom + "[S]\r\nk=v\r\n\r\n");
    }

    // Arbitrary bytes must load without trouble and answer lookups with the defaults. Such a file
    // can also be written over.
    void binaryJunkReadsDefaults() {
        QByteArray junk(256 * 1024, '\0');
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        QRandomGenerator generator(20261214);
        for (auto& byte : junk)
            byte = char(generator.bounded(256));
        const QString file = fixture(u"junk.ini"_qs, junk);
        TQepMemIniFile ini(file);
        QCOMPARE(ini.ReadInteger(u"MAIN"_qs, u"Left"_qs, 33), 33);
        QCOMPARE(ini.ReadString(u"MAIN"_qs, u"Left"_qs, u"d"_qs), u"d"_qs);
        QCOMPARE(ini.ReadDotFloat(u"MAIN"_qs, u"Left"_qs, 1.25), 1.25);
        QStringList keep{u"x"_qs};
        ini.ReadStrings(u"MAIN"_qs, keep);
        QCOMPARE(keep, QStringList{u"x"_qs});
        // Writing over junk that loaded gives a clean file.
        ini.WriteInteger(u"MAIN"_qs, u"Left"_qs, 1);
        // Without this the store would write in the encoding it detected in the junk.
        ini.SetEncoding(TIniEncoding::Utf8);
        QVERIFY(ini.UpdateFile());
        TQepMemIniFile again(file);
        QCOMPARE(again.ReadInteger(u"MAIN"_qs, u"Left"_qs, 0), 1);
    }

    void largeFileRoundTrips() {
        // 7 MB of entries in many sections: loads, finds, and writes back the same document.
        QByteArray big;
        // The expected output is built beside the input. The input has blanks around the equals
        // sign and no empty line between sections; the expected text has the store's own layout
        // and starts with the mark.
        QByteArray normalized = kBom;
        int sections = 0;
        while (big.size() < 7 * 1024 * 1024) {
            const QByteArray header = "[Section" + QByteArray::number(sections) + "]\r\n";
            big += header;
            normalized += header;
            for (int k = 0; k < 20; ++k) {
                const QByteArray key = "Key" + QByteArray::number(k);
                // The very first entry is expected as -1 because the test overwrites it before
                // saving. The input still holds "value 0" there.
                const QByteArray value = sections == 0 && k == 0
                                             ? QByteArray("-1")
                                             : "value " + QByteArray::number(sections * 100 + k);
                big += key + " = value " + QByteArray::number(sections * 100 + k) + "\r\n";
                normalized += key + "=" + value + "\r\n";
            }
            normalized += "\r\n";
            ++sections;
        }
        const QString file = fixture(u"big.ini"_qs, big);
        {
            TQepMemIniFile ini(file);
            QVERIFY(ini.Loaded());
            QCOMPARE(ini.ReadSections().size(), sections);
            // Asks for the last key of the last section, the farthest point from the start, and in
            // lower case so the match must ignore case at this size too.
            QCOMPARE(ini.ReadString(QStringLiteral("section%1").arg(sections - 1), u"key19"_qs, QString()),
                     QStringLiteral("value %1").arg((sections - 1) * 100 + 19));
            QCOMPARE(ini.ReadInteger(u"MAIN"_qs, u"Left"_qs, 5), 5);
            ini.WriteInteger(u"Section0"_qs, u"Key0"_qs, -1);
            ini.SetEncoding(TIniEncoding::Utf8);
            QVERIFY(ini.UpdateFile());
        }
        QVERIFY(readFile(file) == normalized);
        // Frees the space at once, since the shared folder lives until the test object is gone.
        QFile::remove(file);
    }

    // No INI file of the program comes near these sizes; they are not read into memory, and
    // since their content is unknown they are not replaced either.
    void hugeFilesAreNotLoadedNorReplaced_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("20 MB of short entries") << "entries";
        QTest::newRow("20 MB in one line") << "line";
        QTest::newRow("200 MB sparse") << "sparse";
    }
    void hugeFilesAreNotLoadedNorReplaced() {
        QFETCH(QString, kind);
        const QString file = path(u"huge.ini"_qs);
        QByteArray head;
        {
            // The inner scope closes the file, so the data is flushed before its size is taken and
            // the store looks at it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (kind == u"entries"_qs) {
                QByteArray content = "[MAIN]\nLeft=3\n";
                while (content.size() < 20 * 1024 * 1024)
                    content += "k=v\n";
                QCOMPARE(f.write(content), content.size());
            } else if (kind == u"line"_qs) {
                QVERIFY(f.write(QByteArray(20 * 1024 * 1024, 'x')) > 0);
            } else {
                QVERIFY(f.write("[MAIN]\r\nLeft=3\r\n") > 0);
                QVERIFY(f.resize(qint64(200) * 1024 * 1024)); // sparse: costs no disk
            }
        }
        const qint64 size = QFileInfo(file).size();
        TQepMemIniFile ini(file);
        QVERIFY(!ini.Loaded());
        QVERIFY(ini.LoadError().contains(file));
        // Two of the three files do contain Left=3, so getting 8 shows that no part was read, not
        // even the beginning.
        QCOMPARE(ini.ReadInteger(u"MAIN"_qs, u"Left"_qs, 8), 8);
        QVERIFY(ini.ReadSections().isEmpty());
        ini.WriteInteger(u"MAIN"_qs, u"Left"_qs, 4);
        // Writing in memory works, but saving is refused: it would replace the large file with a
        // document holding this single entry.
        QVERIFY(!ini.UpdateFile());
        // Comparing sizes is enough, as a rewritten file would be only a few bytes long.
        QCOMPARE(QFileInfo(file).size(), size);
        QFile::remove(file);
    }

    void documentTooLargeToReloadIsNotWritten() {
        const QString file = fixture(u"grown.ini"_qs, "[MAIN]\r\nLeft=3\r\n");
        TQepMemIniFile ini(file);
        // 3 M characters fit when written as UTF-8 but not as UTF-16.
        ini.WriteString(u"MAIN"_qs, u"Big"_qs, QString(3 * 1024 * 1024, u'x'));
        // With the entry above this makes 5 x 1024 x 1024 characters, which is about 5 MiB as
        // UTF-8 and about 10 MiB as UTF-16. Only the encoding decides which side of the limit the
        // document falls on.
        ini.WriteString(u"MAIN"_qs, u"Big2"_qs, QString(2 * 1024 * 1024, u'y'));
        ini.SetEncoding(TIniEncoding::Utf16LE);
        // A document the store could not load again is refused before the old file is touched. The
        // result converts to false and its message names the file.
        const TWriteResult tooLarge = ini.UpdateFile();
        QVERIFY(!tooLarge);
        QVERIFY(tooLarge.message().contains(file));
        QCOMPARE(readFile(file), QByteArray("[MAIN]\r\nLeft=3\r\n"));
        // The refusal loses nothing in memory: the same store can be saved after switching to a
        // smaller encoding.
        ini.SetEncoding(TIniEncoding::Utf8);
        const TWriteResult written = ini.UpdateFile();
        QVERIFY(written);
        QVERIFY(written.message().isEmpty());
        TQepMemIniFile back(file);
        QVERIFY(back.Loaded());
        QCOMPARE(back.ReadString(u"MAIN"_qs, u"Big2"_qs, QString()).size(), 2 * 1024 * 1024);
    }

    // Things that have a path but are not regular files count as failed loads, unlike a missing
    // file, which is simply empty.
    void notARegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
    }
    void notARegularFile() {
        QFETCH(QString, kind);
        const QString target = path(u"special-"_qs + kind);
        if (kind == u"folder"_qs)
            QVERIFY(QDir().mkpath(target));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        {
            // A pipe with no writer would block a plain read for ever.
            TQepMemIniFile ini(target);
            QVERIFY(!ini.Loaded());
            QVERIFY(ini.LoadError().contains(target));
            QCOMPARE(ini.ReadString(u"S"_qs, u"k"_qs, u"d"_qs), u"d"_qs);
            ini.WriteString(u"S"_qs, u"k"_qs, u"v"_qs);
            // Saving must be refused after the failed load. Writing a new file and renaming it
            // over the pipe would otherwise put a regular file in its place.
            QVERIFY(!ini.UpdateFile());
        }
        const QFileInfo info(target);
        // The target must still be there and still be of its old kind.
        QVERIFY(info.exists() && !info.isFile());
        QCOMPARE(info.isDir(), kind == u"folder"_qs);
    }

    void unreadableFileIsNotReplaced() {
        // A folder of its own, because its permissions are changed and the shared one must stay
        // usable.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"locked.ini"_qs);
        QVERIFY(writeFile(file, "[MAIN]\r\nLeft=3\r\n"));
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
        // With a writable folder the file system would allow the file to be replaced. The refusal
        // must therefore come from the store, which knows it could not read the old content.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777))); // anyone may write here
        // Root ignores permission bits, so the check has to run without those rights. The lambda
        // reports through numbers because the test macros return no value: 1 means the file was
        // read, 2 that saving claimed success.
        const int result = TestSupport::runUnprivileged([&] {
            TQepMemIniFile ini(file);
            if (ini.Loaded() || ini.ReadInteger(u"MAIN"_qs, u"Left"_qs, 8) != 8)
                return 1;
            ini.WriteInteger(u"MAIN"_qs, u"Left"_qs, 4);
            return ini.UpdateFile() ? 2 : 0;
        });
        // Restored before the first check that can leave the function, and needed so that the
        // content can be read below.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(result, 0);
        QCOMPARE(readFile(file), QByteArray("[MAIN]\r\nLeft=3\r\n"));
    }

    // Here loading works and only saving fails. The store must report that, and leave both the old
    // file and the folder as they were.
    void readOnlyFolderReportsFailureAndKeepsOldFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"settings.ini"_qs);
        const QByteArray old = kBom + "[MAIN]\r\nLeft=3\r\n\r\n";
        QVERIFY(writeFile(file, old));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // The numbers tell the failures apart: 1 is a wrong value read, 2 a save that claimed
        // success, 3 a message that does not name the file.
        const int result = TestSupport::runUnprivileged([&] {
            TQepMemIniFile ini(file);
            if (ini.ReadInteger(u"MAIN"_qs, u"Left"_qs, 0) != 3)
                return 1;
            ini.WriteInteger(u"MAIN"_qs, u"Left"_qs, 4);
            const TWriteResult written = ini.UpdateFile();
            if (written)
                return 2;
            return written.message().contains(file) ? 0 : 3;
        });
        // The folder must be writable again before any check can return early, or the temporary
        // folder could not be removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result, 0);
        QCOMPARE(readFile(file), old);
        // Hidden files are listed too, so a temporary file left behind by the failed save would
        // show up.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"settings.ini"_qs});
    }

    // A missing folder does not count as a load error. It only shows on saving, which neither
    // creates the folders nor leaves a file.
    void missingFolderIsReported() {
        const QString file = path(u"no/such/folder/settings.ini"_qs);
        TQepMemIniFile ini(file);
        QVERIFY(ini.Loaded()); // a missing file is simply empty
        ini.WriteInteger(u"MAIN"_qs, u"Left"_qs, 1);
        const TWriteResult written = ini.UpdateFile();
        QVERIFY(!written);
        QVERIFY(written.message().contains(file));
        QVERIFY(!QFileInfo::exists(file));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestQepMemIniFile)
#include "tst_qepmeminifile.moc"
