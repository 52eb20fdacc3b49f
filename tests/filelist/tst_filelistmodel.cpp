/*
 * Exercises TFileListModel and the media type helpers against real files in a temporary folder
 * that is made anew and set as the current folder before each test. Tests create files with touch,
 * feed them in through AddToList, addFolder, dropFiles or LoadFileList, then read rows, numbers,
 * check marks and signals back. An entry must exist on disk as a file, have a supported extension
 * and not be listed yet, so the order of creating and adding matters. The file lookup is expected
 * to follow removals and sorting, while row numbers are rewritten by removals and drops but left
 * alone by sorting.
 */
#include "base/filelist/FileListModel.h"
#include "base/filelist/FindFiles.h"
#include "base/filelist/MediaFileTypes.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using TestSupport::touch;

// Collects FileName in row order, so one comparison checks both which rows are there and how they
// are ordered.
QStringList names(const TFileListModel& m) {
    QStringList out;
    for (const TFileListRow& r : m.rows())
        out << r.FileName;
    return out;
}

// Collects the stored No of the rows. It is a field of the row and not its position, so it can
// differ from index plus one, as it does after sortRows.
QList<int> numbers(const TFileListModel& m) {
    QList<int> out;
    for (const TFileListRow& r : m.rows())
        out << r.No;
    return out;
}

// Builds a chapter row by hand: type 1, its own chapter number and eight blanks before both names.
// The blanks are part of the stored text, which ngGetRowFileName must return as it is and
// GetNgFullFileName must strip. Fields not set here keep the struct's defaults.
TFileListRow chapterRowOf(const TFileListRow& file, int no) {
    TFileListRow c;
    c.FileType = 1;
    c.StatusInt = 1;
    c.FileName = QString(8, u' ') + file.FileName;
    c.FullFileName = QString(8, u' ') + file.FullFileName;
    c.Directory = file.Directory;
    c.ChapterNo = no;
    return c;
}

} // namespace

class TestFileListModel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. Assigning the new folder
    // destroys the previous QTemporaryDir, which deletes its files, so no test sees leftovers. The
    // current folder is changed too because several tests pass relative names.
    void init() {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        QDir::setCurrent(dir().path());
    }

    void supportedMediaFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("supported");
        QTest::newRow("upper case") << u"/v/movie.MKV"_s << true;
        // What follows the last dot decides, so "part" is looked up here and the "mkv" before it
        // does not count.
        QTest::newRow("partial download") << u"/v/movie.mkv.part"_s << false;
        QTest::newRow("dash extension") << u"rec.dvr-ms"_s << true;
        QTest::newRow("camcorder DV") << u"/v/tape.dv"_s << true;
        // dialogFilter shows that dv closes the extension list, so this row catches a lookup that
        // stops one entry short.
        QTest::newRow("last entry") << u"a.Dv"_s << true;
        QTest::newRow("no extension") << u"/v/movie"_s << false;
        // The dot belongs to the folder. Taking everything after the last dot of the whole path
        // would give "mp4/movie" instead of no extension.
        QTest::newRow("dot only in folder") << u"/v/clip.mp4/movie"_s << false;
        QTest::newRow("text file") << u"notes.txt"_s << false;
        QTest::newRow("list file") << u"files.lst"_s << false;
    }
    void supportedMediaFile() {
        QFETCH(QString, name);
        QFETCH(bool, supported);
        QCOMPARE(IsSupportedMediaFile(name), supported);
    }

    void dialogFilter() {
        // The count is fixed on purpose: adding or dropping an extension means changing it here
        // and in the pattern count below. The filter is a label, a bar and then patterns joined by
        // semicolons, one for each extension.
        QCOMPARE(SupportedMediaExtensions().size(), 83);
        const QString filter = MediaFileDialogFilter(u"Video and audio files"_s);
        QVERIFY(filter.startsWith(u"Video and audio files|*.webm;*.avi;"_s));
        QVERIFY(filter.endsWith(u";*.opus;*.caf;*.dv"_s));
        QCOMPARE(filter.count(u"*."_s), 83);
    }

    void addToListSkipsDuplicatesMissingAndUnsupported() {
        const QString a = touch(dir().filePath(u"Clip.mp4"_s));
        touch(dir().filePath(u"readme.txt"_s));
        // The folder carries a supported extension, so a check of the name alone would let it in.
        QDir().mkpath(dir().filePath(u"folder.mkv"_s));
        TFileListModel m;
        QVERIFY(m.AddToList(a));
        QVERIFY(!m.AddToList(a));
        QVERIFY(!m.AddToList(dir().filePath(u"CLIP.MP4"_s))); // no such file: letter case counts here
        QVERIFY(!m.AddToList(u"./Clip.mp4"_s));               // relative form of the same file
        QVERIFY(!m.AddToList(dir().filePath(u"missing.mp4"_s)));
        QVERIFY(!m.AddToList(dir().filePath(u"readme.txt"_s)));
        QVERIFY(!m.AddToList(dir().filePath(u"folder.mkv"_s))); // a folder is not a file
        QVERIFY(!m.AddToList(QString()));
        QCOMPARE(m.rowCount(), 1);
        const TFileListRow& r = m.row(0);
        QCOMPARE(r.FullFileName, a);
        QCOMPARE(r.FileName, u"Clip.mp4"_s);
        QCOMPARE(r.Directory, dir().path());
        // A new row starts with -1 in its status, icon and chapter fields. For the status this
        // differs from 1, which ngGetRowCountWithoutExtInfo treats as having its information; -1
        // and 0 both count as lacking it.
        QCOMPARE(r.StatusInt, -1);
        QCOMPARE(r.Icon, -1);
        QCOMPARE(r.ChapterNo, -1);
        QCOMPARE(r.ChapterStart, -1);
        QCOMPARE(r.ChapterEnd, -1);
        QCOMPARE(r.FileType, 0);
        QVERIFY(r.bActive);
        // Names compare exactly: another letter case is another file.
        QVERIFY(m.IsFileOnList(a));
        QVERIFY(!m.IsFileOnList(a.toLower()));
    }

    void namesAreTakenExactly() {
        const QString upper = touch(dir().filePath(u"Clip.mkv"_s));
        const QString lower = touch(dir().filePath(u"clip.mkv"_s));
        // Blanks at either end of the base name belong to it. Trimming anywhere on the way would
        // lose the file or merge it with clip.mkv.
        const QString blanks = touch(dir().filePath(u" clip .mkv"_s));
        TFileListModel m;
        QVERIFY(m.AddToList(upper));
        QVERIFY(m.AddToList(lower));
        QVERIFY(m.AddToList(blanks));
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.GetNgFullFileName(2), blanks);
    }

    void unrepresentableNameIsReported() {
        // Bytes that are not UTF-8: the name cannot become text and back.
        const QByteArray raw = QFile::encodeName(dir().path()) + "/caf\xe9.mkv";
        // The name goes through fopen as raw bytes because a QString cannot carry the byte 0xE9 on
        // its own. AutoCloseHandle hands the FILE pointer to QFile, so the close below also closes
        // the C stream.
        QFile f;
        QVERIFY(f.open(::fopen(raw.constData(), "w"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        f.close();
        touch(dir().filePath(u"fine.mkv"_s));
        TFileListModel m;
        // The return value counts added files, here fine.mkv alone. The other file is left out of
        // the rows and remembered in unrepresentableNames instead of vanishing silently.
        QCOMPARE(m.addFolder(dir().path()), 1);
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.unrepresentableNames().size(), 1);
        // Just the part before the bad byte is compared, since what follows has no exact text
        // form.
        QVERIFY(m.unrepresentableNames().first().startsWith(dir().filePath(u"caf"_s)));
        // Deleted by its raw bytes, because a name that went through QString would no longer match
        // the one on disk. The zero result also proves the file was there under that name.
        QCOMPARE(::unlink(raw.constData()), 0);
    }

    void relativeNameIsMadeAbsolute() {
        touch(dir().filePath(u"sub/rel.mkv"_s));
        TFileListModel m;
        // The second argument becomes the row's check mark. Calls that leave it out get a checked
        // row.
        QVERIFY(m.AddToList(u"sub/rel.mkv"_s, false));
        QCOMPARE(m.GetNgFullFileName(0), dir().filePath(u"sub/rel.mkv"_s));
        QCOMPARE(m.GetNgDirectory(0), dir().filePath(u"sub"_s));
        QVERIFY(!m.row(0).bActive);
    }

    void awkwardNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << u"my holiday  clip .mp4"_s;
        QTest::newRow("quotes") << u"say \"hi\" 'there'.mkv"_s;
        QTest::newRow("percent dollar") << u"100% $HOME %PATH%.avi"_s;
        QTest::newRow("non-ASCII") << u"Ärger über Größe – 東京.mov"_s;
        QTest::newRow("leading dash") << u"-y -i x.mp4"_s;
        // 251 letters plus the four of ".mp4" make 255 bytes, the usual longest file name on Linux
        // file systems.
        QTest::newRow("255 bytes") << QString(251, u'n') + u".mp4"_s;
    }
    void awkwardNames() {
        QFETCH(QString, name);
        const QString path = touch(dir().filePath(name));
        TFileListModel m;
        QVERIFY(m.AddToList(path));
        QCOMPARE(m.GetNgShortFileName(0), name);
        // The name makes a round trip through a list file into a second, empty model. Loading
        // drops entries that do not exist, so a single character changed by quoting, trimming or
        // encoding would leave no row at all.
        QVERIFY(m.saveFileList(dir().filePath(u"awkward.lst"_s)));
        TFileListModel loaded;
        QVERIFY(loaded.LoadFileList(dir().filePath(u"awkward.lst"_s)));
        QCOMPARE(loaded.rowCount(), 1);
        QCOMPARE(loaded.GetNgFullFileName(0), path);
    }

    void numberingContinuesAndRenumbers() {
        TFileListModel m;
        for (const QString& n : {u"a.mp4"_s, u"b.mp4"_s, u"c.mp4"_s})
            QVERIFY(m.AddToList(touch(dir().filePath(n))));
        QCOMPARE(numbers(m), (QList<int>{1, 2, 3}));
        // Added rows are checked by default, so a and c must be unchecked for removeChecked to
        // take b alone.
        m.rowRef(0).bActive = false;
        m.rowRef(1).bActive = true;
        m.rowRef(2).bActive = false;
        m.removeChecked();
        QCOMPARE(names(m), (QStringList{u"a.mp4"_s, u"c.mp4"_s}));
        QCOMPARE(numbers(m), (QList<int>{1, 2}));
        QVERIFY(m.AddToList(dir().filePath(u"d.mp4"_s)) == false); // not created yet
        QVERIFY(m.AddToList(touch(dir().filePath(u"d.mp4"_s))));
        // The next number follows from the renumbered rows: after b went, a and c hold 1 and 2, so
        // d gets 3 and not 4.
        QCOMPARE(numbers(m), (QList<int>{1, 2, 3}));
        // A removed file can come back: the name index forgets it.
        QVERIFY(m.AddToList(dir().filePath(u"b.mp4"_s)));
        QCOMPARE(m.rowCount(), 4);
    }

    void checkMarks() {
        TFileListModel m;
        for (const QString& n : {u"a.mp4"_s, u"b.mp4"_s, u"c.mp4"_s, u"d.mp4"_s})
            QVERIFY(m.AddToList(touch(dir().filePath(n))));
        m.checkAll(false);
        QCOMPARE(m.GetNgCheckedCount(), 0);
        // Rows 7 and -1 lie outside the four rows and are passed over without stopping the call,
        // so rows 1 and 3 are marked and the count is 2.
        m.setChecked({1, 3, 7, -1}, true);
        QCOMPARE(m.GetNgCheckedCount(), 2);
        // Marks go from off, on, off, on to on, off, on, off.
        m.invertChecks();
        QVERIFY(m.row(0).bActive && !m.row(1).bActive && m.row(2).bActive && !m.row(3).bActive);
        m.checkAll(true);
        m.removeChecked();
        QCOMPARE(m.rowCount(), 0);
        // The lookup behind IsFileOnList must be emptied along with the rows, or a removed file
        // could not be added again.
        QVERIFY(!m.IsFileOnList(dir().filePath(u"a.mp4"_s)));
    }

    void chapterRowsAreRowsLikeAnyOther() {
        TFileListModel m;
        QVERIFY(m.AddToList(touch(dir().filePath(u"film.mkv"_s))));
        QVERIFY(m.AddToList(touch(dir().filePath(u"other.mkv"_s))));
        // A copy and not a reference, because the insertions below may move the rows in memory.
        const TFileListRow file = m.row(0);
        m.insertRow(1, chapterRowOf(file, 1));
        m.insertRow(2, chapterRowOf(file, 2));
        QVERIFY(m.IsChapterRow(1));
        QVERIFY(!m.IsChapterRow(0));
        // A row number past the end counts as no chapter row instead of being read.
        QVERIFY(!m.IsChapterRow(9));
        // The chapter row's full name is its file's path, its stored text keeps the blanks.
        QCOMPARE(m.GetNgFullFileName(2), file.FullFileName);
        QCOMPARE(m.ngGetRowFileName(2), QString(8, u' ') + file.FullFileName);

        // Saving writes the file once for its row and once per chapter; loading gives one row.
        const QString lst = dir().filePath(u"chapters.lst"_s);
        QVERIFY(m.saveFileList(lst));
        QFile f(lst);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The rows are film, two chapters of film, then other, so film's path is expected three
        // times and row 3 supplies the last line. The stripped path is written, without the eight
        // blanks, in UTF-8 and with CR LF ends.
        const QByteArray expected = (file.FullFileName + u"\r\n"_s).toUtf8().repeated(3) +
                                    (m.row(3).FullFileName + u"\r\n"_s).toUtf8();
        QCOMPARE(f.readAll(), expected);
        TFileListModel loaded;
        QVERIFY(loaded.LoadFileList(lst));
        QCOMPARE(names(loaded), (QStringList{u"film.mkv"_s, u"other.mkv"_s}));

        // Removing the checked file row leaves its unchecked chapter rows, and the other way round.
        m.checkAll(false);
        m.rowRef(0).bActive = true;
        m.removeChecked();
        // Four rows less the file row leave both chapters and other.mkv, numbered afresh from 1.
        QCOMPARE(m.rowCount(), 3);
        QVERIFY(m.IsChapterRow(0));
        QCOMPARE(numbers(m), (QList<int>{1, 2, 3}));
        m.setChecked({0, 1}, true);
        m.removeChecked();
        QCOMPARE(names(m), QStringList{u"other.mkv"_s});
        // With its file row and chapter rows gone, film.mkv is no longer known to the list and is
        // accepted as new.
        QVERIFY(m.AddToList(dir().filePath(u"film.mkv"_s)));
    }

    // Covers the line ends and the encodings a list may come in. Without a mark at the start the
    // text is read as UTF-8; the marks for UTF-8 and both UTF-16 byte orders select the encoding
    // and must not end up in the first name.
    void loadListFile_data() {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QString>("lineEnd");
        QTest::addColumn<QString>("codec");
        QTest::newRow("CR LF") << QByteArray() << u"\r\n"_s << u"UTF-8"_s;
        QTest::newRow("LF only") << QByteArray() << u"\n"_s << u"UTF-8"_s;
        QTest::newRow("CR only") << QByteArray() << u"\r"_s << u"UTF-8"_s;
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") << u"\r\n"_s << u"UTF-8"_s;
        QTest::newRow("UTF-16LE mark") << QByteArray("\xFF\xFE") << u"\r\n"_s << u"UTF-16LE"_s;
        QTest::newRow("UTF-16BE mark") << QByteArray("\xFE\xFF") << u"\n"_s << u"UTF-16BE"_s;
    }
    void loadListFile() {
        QFETCH(QByteArray, prefix);
        QFETCH(QString, lineEnd);
        QFETCH(QString, codec);
        const QString a = touch(dir().filePath(u"one/Ünïcode clip.mp4"_s));
        touch(dir().filePath(u"rel/b.mkv"_s));
        touch(dir().filePath(u"notes.txt"_s));
        // Of the eight lines two give rows: the first path and rel/b.mkv. The empty and blank
        // lines, the repeated path, the missing file and the text file are dropped, and
        // "rel/./b.mkv" is found to be a duplicate once the dot is resolved.
        const QStringList lines = {a,
                                   QString(),
                                   u"rel/b.mkv"_s, // relative: against the current folder
                                   u"  "_s,
                                   a, // duplicate
                                   dir().filePath(u"missing.mp4"_s),
                                   dir().filePath(u"notes.txt"_s),
                                   dir().filePath(u"rel/./b.mkv"_s)};
        QString text = lines.join(lineEnd) + lineEnd;
        QStringEncoder enc(codec == u"UTF-8"_s      ? QStringConverter::Utf8
                           : codec == u"UTF-16LE"_s ? QStringConverter::Utf16LE
                                                    : QStringConverter::Utf16BE);
        // QStringEncoder writes no byte order mark by default, so the prefix is put in front by
        // hand and appears exactly once.
        const QByteArray bytes = prefix + QByteArray(enc.encode(text));
        const QString lst = touch(dir().filePath(u"in.LST"_s), bytes);
        TFileListModel m;
        QVERIFY(m.LoadFileList(lst));
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.GetNgFullFileName(0), a);
        QCOMPARE(m.GetNgFullFileName(1), dir().filePath(u"rel/b.mkv"_s));
    }

    void loadListFileErrors() {
        TFileListModel m;
        QString error;
        // An unreadable list is the one failure here: false with a text in error. A list that can
        // be read but holds nothing usable still returns true, as the junk case shows.
        QVERIFY(!m.LoadFileList(dir().filePath(u"nope.lst"_s), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(m.rowCount(), 0);
        // Binary rubbish is read as text and yields nothing.
        QByteArray junk;
        // Since 37 is odd, the low byte runs through all 256 values before repeating, 16 times
        // over 4096 steps. The data therefore holds zero bytes, CR, LF and broken UTF-8.
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 37) & 0xFF));
        QVERIFY(m.LoadFileList(touch(dir().filePath(u"junk.lst"_s), junk)));
        QCOMPARE(m.rowCount(), 0);
    }

    void fileAtRootOfListIsNotMadeRelative() {
        // "/x.mp4" has the folder part "/" which must stay rooted.
        TFileListModel m;
        // A file of the same name lies in the current folder, so that losing the leading slash
        // would show up as one wrongly added row.
        touch(dir().filePath(u"x.mp4"_s));
        QVERIFY(m.LoadFileList(touch(dir().filePath(u"root.lst"_s), "/x.mp4\r\n")));
        QCOMPARE(m.rowCount(), 0); // /x.mp4 does not exist, ./x.mp4 must not be taken instead
    }

    void saveFailsOnMissingFolder() {
        TFileListModel m;
        QVERIFY(m.AddToList(touch(dir().filePath(u"a.mp4"_s))));
        // None of the folders on the way exist, and saving must not create them but fail with a
        // message naming the target.
        const QString target = dir().filePath(u"no/such/dir/x.lst"_s);
        const TWriteResult saved = m.saveFileList(target);
        QVERIFY(!saved);
        QVERIFY(saved.message().contains(target));
    }

    void dropFiles() {
        const QString b = touch(dir().filePath(u"B/z.mp4"_s));
        const QString a = touch(dir().filePath(u"a/y.mp4"_s));
        const QString c = touch(dir().filePath(u"c/x.mp4"_s));
        touch(dir().filePath(u"folder/in1.mkv"_s));
        touch(dir().filePath(u"folder/deep/in2.mkv"_s));
        // The odd case of the extension checks that a dropped list file is recognised in any
        // letter case and its entries are added in its place.
        const QString lst = touch(dir().filePath(u"list.LsT"_s), c.toUtf8() + "\r\n");
        TFileListModel m;
        QVERIFY(m.AddToList(touch(dir().filePath(u"first.mp4"_s))));
        // A number that cannot come from normal counting, to show that a drop renumbers the rows
        // already there.
        m.rowRef(0).No = 42;
        // Folders are refused while dropping folders is off.
        QString initial = m.dropFiles({b, QString(), a, dir().filePath(u"folder"_s), lst}, false);
        // The paths were given as B/z then a/y, yet y comes before z, so the drop sorts its
        // arguments. Plain character order of the paths would put the capital B first. The empty
        // path is skipped, and x.mp4 comes from the list file.
        QCOMPARE(names(m), (QStringList{u"first.mp4"_s, u"y.mp4"_s, u"z.mp4"_s, u"x.mp4"_s}));
        QCOMPARE(numbers(m), (QList<int>{1, 2, 3, 4}));
        // The refused folder went the plain-file way, so its parent is the last initial folder.
        QCOMPARE(initial, dir().path());

        initial = m.dropFiles({dir().filePath(u"folder"_s)}, true);
        // With folders allowed, the dropped folder itself becomes the initial folder, and its
        // subfolders are searched as well: in2.mkv lies one level down.
        QCOMPARE(initial, dir().filePath(u"folder"_s));
        QCOMPARE(names(m).mid(4), (QStringList{u"in1.mkv"_s, u"in2.mkv"_s}));

        QString error;
        // A missing list file is reported through the error pointer, as in LoadFileList.
        m.dropFiles({dir().filePath(u"gone.lst"_s)}, true, &error);
        QVERIFY(!error.isEmpty());
    }

    void stopFlagEndsFolderAdd() {
        for (int i = 0; i < 35; ++i)
            touch(dir().filePath(u"many/f%1.mp4"_s.arg(i, 2, 10, QChar(u'0'))));
        TFileListModel m;
        int steps = 0;
        m.onAddProgress = [&] {
            if (++steps == 2)
                m.setStop(true);
        };
        // Progress is reported before the 1st, 11th, 21st candidate and so on. The flag is set in
        // the second report, so the ten files before it stay and the 11th is not added.
        QCOMPARE(m.addFolder(dir().filePath(u"many"_s)), 10);
        QCOMPARE(m.rowCount(), 10);
        // The flag stays set after the call, so the caller can tell a stopped run from a finished
        // one.
        QVERIFY(m.stopRequested());
        // The next operation clears the flag and adds the rest.
        m.onAddProgress = nullptr;
        // The ten rows already listed are skipped as duplicates, which leaves 35 - 10 = 25.
        QCOMPARE(m.addFolder(dir().filePath(u"many"_s)), 25);
    }

    void bigFolder() {
        // 20 000 files in one folder, some not media, some names differing only in case.
        const QString big = dir().filePath(u"big"_s);
        QDir().mkpath(big);
        for (int i = 0; i < 20000; ++i) {
            // Each tenth file is a .txt, so 2000 of the 20000 are not media. The remaining 18000
            // and F00001.MP4 created below make the expected 18001.
            QFile f(big + u"/f%1.%2"_s.arg(i, 5, 10, QChar(u'0')).arg(i % 10 == 0 ? u"txt"_s : u"mp4"_s));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        touch(big + u"/F00001.MP4"_s);
        TFileListModel m;
        int steps = 0;
        m.onAddProgress = [&] { ++steps; };
        // A name in other letter case is another file here: both are added, in sorted order.
        QCOMPARE(m.addFolder(big), 18001);
        QCOMPARE(m.rowCount(), 18001);
        QCOMPARE(steps, 1801); // before the 1st, 11th, ... of the 18 001 candidates
        // The capital F name sorts directly before its lower case twin. Number 00000 does not
        // appear because it is one of the .txt files.
        QCOMPARE(m.GetNgShortFileName(0), u"F00001.MP4"_s);
        QCOMPARE(m.GetNgShortFileName(1), u"f00001.mp4"_s);
        QCOMPARE(m.GetNgShortFileName(2), u"f00002.mp4"_s);
        QCOMPARE(m.row(18000).No, 18001);
        // A second pass finds each file listed already. With 18001 rows this also needs a quick
        // lookup to finish in reasonable time.
        QCOMPARE(m.addFolder(big), 0);
    }

    void stopFlagEndsDrop() {
        touch(dir().filePath(u"one/a.mp4"_s));
        touch(dir().filePath(u"two/b.mp4"_s));
        TFileListModel m;
        int steps = 0;
        m.onAddProgress = [&] {
            ++steps;
            m.setStop(true); // the window closes while the first folder is added
        };
        // Unlike separate calls, the parts of one drop must share the flag. Were it cleared for
        // the second folder, the callback would run again and steps would exceed 1. The report
        // comes before the first file is added, hence no rows.
        m.dropFiles({dir().filePath(u"one"_s), dir().filePath(u"two"_s), touch(dir().filePath(u"z.mp4"_s))},
                    true);
        QCOMPARE(steps, 1);
        QCOMPARE(m.rowCount(), 0);
    }

    // Every change is announced with its rows, "about to" before the rows change and the
    // matching signal after, so a view can follow without a reset.
    void signalsAnnounceChanges() {
        TFileListModel m;
        QStringList log;
        // Makes a logging slot for one signal. It captures the mark by value, a pointer to a
        // string literal that outlives the lambda, and reads rowCount when the signal arrives, so
        // n shows whether the rows had changed by then.
        const auto record = [&](const char* what) {
            return [&log, what, &m](int first, int last) {
                log << QString::fromLatin1(what) + u' ' + QString::number(first) + u'-' +
                           QString::number(last) + u" n="_s + QString::number(m.rowCount());
            };
        };
        connect(&m, &TFileListModel::rowsAboutToBeInserted, this, record("+?"));
        connect(&m, &TFileListModel::rowsInserted, this, record("+"));
        connect(&m, &TFileListModel::rowsAboutToBeRemoved, this, record("-?"));
        connect(&m, &TFileListModel::rowsRemoved, this, record("-"));
        connect(&m, &TFileListModel::rowsChanged, this, record("c"));
        // Move signals carry a third number, the destination, so they are logged as
        // first-last>destination and without the row count.
        connect(&m, &TFileListModel::rowsAboutToBeMoved, this,
                [&](int f, int l, int d) { log << u"m? %1-%2>%3"_s.arg(f).arg(l).arg(d); });
        connect(&m, &TFileListModel::rowsMoved, this,
                [&](int f, int l, int d) { log << u"m %1-%2>%3"_s.arg(f).arg(l).arg(d); });
        connect(&m, &TFileListModel::aboutToBeReset, this, [&] { log << u"r?"_s; });
        connect(&m, &TFileListModel::wasReset, this, [&] { log << u"r n=%1"_s.arg(m.rowCount()); });

        for (const char* n : {"a.mkv", "b.mkv", "c.mkv", "d.mkv"})
            QVERIFY(m.AddToList(touch(FDir->filePath(QString::fromLatin1(n)))));
        QVERIFY(!m.AddToList(FDir->filePath(u"a.mkv"_s))); // a duplicate announces nothing
        QCOMPARE(log.mid(0, 4),
                 (QStringList{u"+? 0-0 n=0"_s, u"+ 0-0 n=1"_s, u"+? 1-1 n=1"_s, u"+ 1-1 n=2"_s}));
        // Four additions with two signals each; the refused duplicate adds no entry.
        QCOMPARE(log.size(), 8);
        log.clear();

        m.setChecked({1, 2}, false);
        // Neighbouring rows are reported as one range, not row by row.
        QCOMPARE(log, QStringList{u"c 1-2 n=4"_s});
        log.clear();
        // Two runs of checked rows: each removed on its own, from the end; then renumbered.
        m.removeChecked();
        // Rows 0 and 3 are still checked. Removing row 3 first keeps index 0 valid, while starting
        // at the front would shift the later run. The closing change covers the two rows left,
        // whose numbers were rewritten.
        QCOMPARE(log, (QStringList{u"-? 3-3 n=4"_s, u"- 3-3 n=3"_s, u"-? 0-0 n=3"_s, u"- 0-0 n=2"_s,
                                   u"c 0-1 n=2"_s}));
        QCOMPARE(names(m), (QStringList{u"b.mkv"_s, u"c.mkv"_s}));
        log.clear();

        // The third argument is the position the rows are put in front of, counted before the
        // move. So 0 puts c first, and further down 2 moves row 0 to the end of two rows, while 1
        // would leave it in place and is refused.
        QVERIFY(m.moveRows(1, 1, 0));
        QCOMPARE(log, (QStringList{u"m? 1-1>0"_s, u"m 1-1>0"_s}));
        QCOMPARE(names(m), (QStringList{u"c.mkv"_s, u"b.mkv"_s}));
        QVERIFY(!m.moveRows(0, 0, 1)); // to where it already is
        QVERIFY(m.moveRows(0, 0, 2));
        QCOMPARE(names(m), (QStringList{u"b.mkv"_s, u"c.mkv"_s}));
        log.clear();

        m.invertChecks();
        m.checkAll(true);
        // Both rows were unchecked, so inverting already checked them and checkAll(true) alters no
        // mark. It still announces the whole range; listeners cannot take the signal as proof of a
        // difference.
        QCOMPARE(log, (QStringList{u"c 0-1 n=2"_s, u"c 0-1 n=2"_s}));
        log.clear();
        m.Clear();
        // Clearing goes through the reset pair and sends no removal signals.
        QCOMPARE(log, (QStringList{u"r?"_s, u"r n=0"_s}));
        // An empty list announces no change of no rows.
        log.clear();
        m.checkAll(true);
        m.RenumNg();
        QVERIFY(log.isEmpty());
    }

    void sortRowsReportsNewPlaces() {
        TFileListModel m;
        for (const char* n : {"b.mkv", "c.mkv", "a.mkv"})
            QVERIFY(m.AddToList(touch(FDir->filePath(QString::fromLatin1(n)))));
        const QList<int> places =
            m.sortRows([](const TFileListRow& x, const TFileListRow& y) { return x.FileName < y.FileName; });
        QCOMPARE(names(m), (QStringList{u"a.mkv"_s, u"b.mkv"_s, u"c.mkv"_s}));
        // The entry at an old index holds the new one: b moved from 0 to 1, c from 1 to 2 and a
        // from 2 to 0. Callers can use it to carry a selection over.
        QCOMPARE(places, (QList<int>{1, 2, 0}));
        QCOMPARE(numbers(m), (QList<int>{3, 1, 2})); // numbers stay until renumbered
        QVERIFY(m.IsFileOnList(FDir->filePath(u"c.mkv"_s)));
    }

    void accessorsOnInvalidRows() {
        TFileListModel m;
        QVERIFY(!m.IsValidRowIndex(0));
        QVERIFY(!m.IsValidRowIndex(-1));
        QCOMPARE(m.GetNgFullFileName(-1), QString());
        QCOMPARE(m.GetNgShortFileName(3), QString());
        QCOMPARE(m.GetNgDirectory(0), QString());
        QCOMPARE(m.ngGetRowFileName(0), QString());
        // The fallback for an invalid row equals a status a real row may have, so it cannot tell
        // the two apart; IsValidRowIndex can.
        QCOMPARE(m.ngGetRowIntStatus(0), 0);
        QVERIFY(m.AddToList(touch(dir().filePath(u"a.mp4"_s))));
        QVERIFY(m.AddToList(touch(dir().filePath(u"b.mp4"_s))));
        m.rowRef(1).StatusInt = 1;
        // Row 0 still has -1 and row 1 now has 1, so one row lacks its information. Setting row 1
        // to 0 makes it two.
        QCOMPARE(m.ngGetRowCountWithoutExtInfo(), 1);
        m.rowRef(1).StatusInt = 0;
        QCOMPARE(m.ngGetRowCountWithoutExtInfo(), 2);
        // A row past the end is ignored, so the count after both calls drops from 2 to 1.
        m.removeRow(5);
        m.removeRow(0);
        QCOMPARE(m.rowCount(), 1);
        QVERIFY(!m.IsFileOnList(dir().filePath(u"a.mp4"_s)));
    }

private:
    // Dereferences FDir without a check, so it may be used only after init has run.
    QTemporaryDir& dir() { return *FDir; }
    std::unique_ptr<QTemporaryDir> FDir;
};

// Supplies main with a QCoreApplication and no display connection. The .moc include after it is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFileListModel)
#include "tst_filelistmodel.moc"
