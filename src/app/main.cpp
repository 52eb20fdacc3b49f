#include "app/Version.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

void printHelp(QTextStream& out) {
    out << appFullVersion() << "\n\n"
        << "Usage: vidarro [options] [files...]\n\n"
        << "  --help       show this help and exit\n"
        << "  --version    show the version and exit\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(appName());
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.contains(QStringLiteral("--version"))) {
        out << appFullVersion() << '\n';
        return 0;
    }
    printHelp(out);
    return 0;
}
