// Starts a long-running grandchild through the console runner and waits for it; the test kills
// this helper and checks that the grandchild does not outlive it.
#include <QCoreApplication>

#include "base/runner/ConsoleRunner.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QStringList output;
    // The child writes its pid (the one of the sleep it becomes) where the test reads it.
    return int(RunConsoleAppArgs(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0.tmp\"; mv \"$0.tmp\" \"$0\"; exec sleep 120"),
         QString::fromLocal8Bit(argv[1])},
        output, QString(), ConsoleShowHide));
}
