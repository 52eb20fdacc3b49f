#include "Unattended.h"

#include "base/core/Version.h"
#include "base/filelist/RunParamsParser.h"
#ifdef VIDARRO_WITH_GUI
#include "gui/MainWindowRun.h"
#endif

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

bool hasSwitch(const QStringList& args, QLatin1StringView name) {
    for (const QString& arg : args.first(RunParamsOptionsEnd(args))) {
        if (arg.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The same spellings the option reader knows, so "-help" never opens a window or converts.
    const bool asksVersion = RunParamsAsksVersion(args);
    const bool asksHelp = RunParamsAsksHelp(args);
    const bool printsOnly = asksVersion || asksHelp;
#ifdef VIDARRO_WITH_GUI
    if (!printsOnly && DisplayAvailable() && !WantsUnattendedRun(args, true))
        return runMainWindow(argc, argv);
#endif
    // The windows are not part of this build yet: every conversion runs without them.
    const bool unattended =
        !printsOnly &&
        (WantsUnattendedRun(args, DisplayAvailable()) || hasSwitch(args, QLatin1StringView("-autoconvert")) ||
         args.first(RunParamsOptionsEnd(args))
             .join(u' ')
             .contains(QLatin1StringView("-export="), Qt::CaseInsensitive));
    // Before the application object, whose start-up takes a moment: a stop that early still
    // ends the run with its own exit status instead of the signal's.
    if (unattended)
        InstallStopHandlers();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(appName());
    QTextStream out(stdout);
    if (asksVersion) {
        out << appFullVersion() << '\n';
        return 0;
    }
    if (asksHelp) {
        out << appFullVersion() << "\n\n"
            << RunParamsUsage(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        out << "\nExit status of an unattended run: 0 every file converted or skipped, 1 a file failed or\n"
               "the run was stopped (Ctrl+C), 2 the run could not start or ended early.\n"
               "Standard output gets a line per file: status, tab, input path, tab, output path; in the\n"
               "paths a tab, newline, carriage return and backslash are written as \\t \\n \\r \\\\.\n";
        return 0;
    }
    if (unattended)
        return RunUnattended(QCoreApplication::arguments().mid(1));
    out << appFullVersion() << "\n\n"
        << RunParamsUsage(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    return 0;
}
