// Start-up to a ready session (no window): the settings file, the value lists, every shipped
// language and a folder of profiles present. Measured against two baselines in the same run:
// running `ffmpeg -version`, and reading the same files raw.
// Usage: bench_startup [profile count, default 200] [rounds, default 20]
#include "base/session/AppSession.h"
#include "base/state/Profiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Creates missing parent folders first, so callers can name files in subfolders not made yet. The
// text gets a UTF-8 byte order mark in front.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("\xEF\xBB\xBF" + content);
}

// A user's folder as a long-used installation has it.
bool fillHome(const QString& home, int profiles) {
    const QDir shipped(QStringLiteral(VIDARRO_SOURCE_ROOT "/share/vidarro/lang"));
    const QStringList languages = shipped.entryList({u"*.ini"_s}, QDir::Files);
    // Without language files the folder would not match the case to be measured, so the
    // preparation fails before anything is timed.
    if (languages.isEmpty())
        return false;
    QDir().mkpath(home + u"/lang"_s);
    for (const QString& f : languages)
        QFile::copy(shipped.filePath(f), home + u"/lang/"_s + f);
    writeFile(home + u"/vidmill.ini"_s,
              "[MAIN]\r\nLanguageIni=German.ini\r\nMaximized=0\r\nLeft=100\r\nTop=80\r\nWidth=1045\r\n"
              "Height=676\r\ncbOutputExists=0\r\nOutDirMode=CUSTOM\r\nOutDir=/srv/out\r\nSaveHtml=1\r\n"
              "cbOutputFormat=2\r\nOutputFileSuffix=[ - <TIMESTAMP>]\r\nListFontSize=10\r\n"
              "[Columns]\r\ncolNo=1,34,0\r\ncolSize=1,80,6\r\n");
    QByteArray dirs;
    for (int i = 0; i < 40; ++i)
        dirs += "[Item_" + QByteArray::number(i) + "]\r\nActive=1\r\nValue=[/srv/video/" +
                QByteArray::number(i) + "]\r\n\r\n";
    writeFile(home + u"/data/directories.ini"_s, dirs);
    writeFile(home + u"/data/resolutions.txt"_s,
              "[scaleH=720]\r\n[scaleW=1280]\r\n[1920x1080]\r\n[640x360]\r\n");
    writeFile(home + u"/data/FileNamePrefix.txt"_s, "new_\r\nconv_\r\n");
    writeFile(home + u"/data/FileNameSuffix.txt"_s, " - <TIMESTAMP>\r\n - <VEncoder>\r\n");
    // One state serves all profiles; only the spedDelogoWidth value is changed between them,
    // running from 1 to 900 and then from 1 again (i = 899 gives 900, i = 900 gives 1).
    TSettingsState state;
    QDir().mkpath(home + u"/profiles"_s);
    for (int i = 0; i < profiles; ++i) {
        state.setNumber(u"spedDelogoWidth"_s, 1 + i % 900);
        // Padded to three digits: 7 gives profile_007.ini, while 1000 keeps its four digits, so
        // the names stay distinct.
        const QString name = home + u"/profiles/profile_%1.ini"_s.arg(i, 3, 10, QChar(u'0'));
        if (!SaveProfile(state, name, u"user"_s, QString::number(i), nullptr).ok())
            return false;
    }
    // One file more than the count asked for: 200 profiles leave 201 files in the folder.
    return SaveProfile(state, home + u"/profiles/__Last.ini"_s, u"last"_s, QString(), nullptr).ok();
}

// Mean time of one round in milliseconds. The clock runs across the whole loop, and the total is
// divided by rounds, which must be at least 1.
double msPerRound(int rounds, const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return double(t.nsecsElapsed()) / 1e6 / rounds;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int profiles = args.size() > 1 ? args.at(1).toInt() : 200;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 20;
    QTemporaryDir home;
    if (!home.isValid() || !fillHome(home.path(), profiles)) {
        std::fprintf(stderr, "cannot prepare the user folder\n");
        return 1;
    }
    // Set before the first session is constructed; the child processes started below inherit it as
    // well.
    qputenv("VIDARRO_HOME", home.path().toUtf8());
    // Looked up once here, so the search through PATH is not part of the timed rounds.
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "ffmpeg not found\n");
        return 1;
    }

    // The first start of a process asks FFmpeg for its encoders; later ones in it reuse that.
    QElapsedTimer cold;
    cold.start();
    {
        // The inner block destroys the session before the clock is read, so its teardown counts
        // here, as it does in the rounds below.
        TAppSession session(home.path());
        session.start();
    }
    const double coldMs = double(cold.nsecsElapsed()) / 1e6;

    // Overwritten in every round; the values of the last one are printed, to show what the session
    // reported after its start.
    QString language;
    int profileItems = 0;
    const double sessionMs = msPerRound(rounds, [&] {
        TAppSession session(home.path());
        session.start();
        language = session.params().LanguageIni;
        profileItems = int(session.profileItems().size());
    });
    const double ffmpegMs = msPerRound(rounds, [&] {
        QProcess p;
        p.start(ffmpeg, {u"-version"_s});
        p.waitForFinished(-1);
        p.readAll();
    });
    qint64 bytes = 0;
    const double rawMs = msPerRound(rounds, [&] {
        // Reset in each round, so the printed size is that of one pass and not of all rounds
        // together.
        bytes = 0;
        QDirIterator it(home.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll().size();
        }
    });

    std::printf("start-up to a ready session: %d profiles, %lld bytes of files, language %s, %d profile "
                "entries\n",
                profiles, static_cast<long long>(bytes), qPrintable(language), profileItems);
    std::printf("  first start in the process  %8.2f ms\n", coldMs);
    std::printf("  session start (mean of %d)  %8.2f ms\n", rounds, sessionMs);
    // A ratio below 1 means the session starts faster than the tool: 30 ms against 60 ms prints
    // 0.50.
    std::printf("  ffmpeg -version             %8.2f ms   ratio session / ffmpeg -version = %.2f\n", ffmpegMs,
                sessionMs / ffmpegMs);
    std::printf("  raw read of the same files  %8.2f ms   ratio session / raw read = %.2f\n", rawMs,
                sessionMs / rawMs);
    return 0;
}
