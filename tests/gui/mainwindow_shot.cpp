// Starts the main window as the program does (VIDARRO_HOME names its folder), runs commands of the
// window one after the other and saves a picture of the window and, if asked, of a list's open
// popup (run under Xvfb by hand; not a test):
//   mainwindow_shot <out.png> [act=<action name>]... [popup=<list name>]
#include "base/session/AppSession.h"
#include "gui/MainWindowRun.h"
#include "gui/windows/FormMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    TAppSession session(QApplication::applicationDirPath());
    std::unique_ptr<TFormMain> window = startMainWindow(session, nullptr, {});
    window->show();
    QStringList commands;
    QString popupName;
    for (const QString& arg : args.mid(2)) {
        if (arg.startsWith(QStringLiteral("act=")))
            commands << arg.mid(4);
        else if (arg.startsWith(QStringLiteral("popup=")))
            popupName = arg.mid(6);
    }
    QTimer::singleShot(500, [&] {
        for (const QString& name : commands) {
            if (QAction* a = window->action(name))
                a->trigger();
            QApplication::processEvents();
        }
        if (!popupName.isEmpty())
            if (auto* box = window->findChild<QComboBox*>(popupName))
                box->showPopup();
        QTimer::singleShot(500, [&] {
            window->grab().save(args.at(1));
            if (!popupName.isEmpty())
                if (auto* box = window->findChild<QComboBox*>(popupName))
                    box->view()->window()->grab().save(args.at(1) + QStringLiteral(".popup.png"));
            app.quit();
        });
    });
    const int status = QApplication::exec();
    window->hide();
    return status;
}
