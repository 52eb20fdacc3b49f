// Starts the main window as the program does (VIDARRO_HOME names its folder), runs commands of the
// window one after the other and saves a picture of the window and, if asked, of a list's open
// popup, and of every other window the commands opened as <out.png>.<window name>.png (run under
// Xvfb by hand; not a test):
//   mainwindow_shot <out.png> [act=<action name>]... [click=<button name>]... [popup=<list name>]
//                   [file=<clip>]...
#include "base/session/AppSession.h"
#include "gui/MainWindowRun.h"
#include "gui/windows/FormMain.h"

#include <QAbstractButton>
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
    QStringList files;
    for (const QString& arg : args.mid(2))
        if (arg.startsWith(QStringLiteral("file=")))
            files << arg.mid(5);
    std::unique_ptr<TFormMain> window = startMainWindow(session, nullptr, files);
    window->show();
    QStringList commands;
    QString popupName;
    for (const QString& arg : args.mid(2)) {
        if (arg.startsWith(QStringLiteral("act=")) || arg.startsWith(QStringLiteral("click=")))
            commands << arg;
        else if (arg.startsWith(QStringLiteral("popup=")))
            popupName = arg.mid(6);
    }
    QTimer::singleShot(500, [&] {
        for (const QString& name : commands) {
            if (name.startsWith(QStringLiteral("act="))) {
                if (QAction* a = window->action(name.mid(4)))
                    a->trigger();
            } else if (auto* b = window->findChild<QAbstractButton*>(name.mid(6))) {
                b->click();
            }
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
            for (QWidget* other : QApplication::topLevelWidgets())
                if (other != window.get() && other->isVisible() && other->windowType() != Qt::Popup &&
                    other->windowType() != Qt::ToolTip && !other->objectName().isEmpty())
                    other->grab().save(args.at(1) + u'.' + other->objectName() + QStringLiteral(".png"));
            app.quit();
        });
    });
    const int status = QApplication::exec();
    window->hide();
    return status;
}
