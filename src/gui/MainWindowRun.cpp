#include "gui/MainWindowRun.h"

#include "base/core/Version.h"
#include "gui/models/ListAdder.h"
#include "gui/style/DesktopScheme.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormSplash.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

TScreenSize primaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->size().width(), screen->size().height()};
}

} // namespace

std::unique_ptr<TFormMain> startMainWindow(TAppSession& session, TFormSplash* splash,
                                           const QStringList& args) {
    std::unique_ptr<TFormMain> window;
    TSessionHooks hooks;
    if (splash)
        hooks.SetStatus = [splash](const QString& text) { splash->SetStatus(text); };
    // The window is made where its drop-down lists are prepared: the language of the first
    // start is known then, the defaults and the stored settings come after it.
    hooks.PrepareControls = [&] {
        window = std::make_unique<TFormMain>(session.params(), session.strings(), session.state(),
                                             session.fileList());
        // What the settings file lacks keeps the window's own values (its columns among them).
        session.mainSettings() = window->mainSettings();
    };
    // The stored language may differ from the one the window was made with; the window hears
    // of it the way Qt announces a new language.
    hooks.ApplyLanguage = [&] {
        // The window's placement, panels, list looks and columns as the settings file gave them.
        if (session.settingsRead() != TMainSettingsRead::Missing)
            window->applyMainSettings(session.mainSettings(), session.settingsRead());
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window.get(), &changed);
    };
    hooks.InitControls = [&] { window->InitControls(); };
    hooks.CommandLineRead = [&] { window->CalcFooter(); };
    hooks.Screen = primaryScreen();
    session.start(hooks, args);
    // The style named by the settings file; a first start on a dark desktop opens in a dark one.
    window->initStyles(session.isFirstStart(), session.isFirstStart() && DesktopPrefersDark());
    session.mainSettings().StyleListExists = true;
    // The close order runs where the window's close handler has it: after a refused close or a
    // preview that must end first, before the secondary windows close.
    TFormMain* shown = window.get();
    QObject::connect(shown, &TFormMain::aboutToClose, shown, [&session, shown] {
        // Closing goes on whatever cannot be written; the old files stay whole and the reason
        // goes to the error output.
        const TSessionCloseResult r = closeMainWindow(session, *shown);
        for (const TWriteResult* w : {&r.MainSettings, &r.ValueLists, &r.LastSession})
            if (!w->ok())
                qWarning().noquote() << w->message();
    });
    return window;
}

TSessionCloseResult closeMainWindow(TAppSession& session, const TFormMain& window) {
    if (session.closed())
        return {};
    session.mainSettings() = window.mainSettings();
    return session.close();
}

int runMainWindow(int& argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(appName());
    QApplication::setApplicationDisplayName(appName());

    auto* splash = new TFormSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->SetStatus(u"Please wait..."_s);

    TAppSession session(QApplication::applicationDirPath());
    std::unique_ptr<TFormMain> window = startMainWindow(session, splash, QApplication::arguments().mid(1));
    QTimer::singleShot(1500, splash, &QWidget::close);

    window->show();
    window->adder().startAnalysis();
    // An automatic conversion runs once, before the event loop.
    window->startUpConversion();
    window->InitControls();
    const int status = QApplication::exec();
    // An end that did not pass the window's close handler still keeps the window's state (the
    // session's close runs only once).
    static_cast<void>(closeMainWindow(session, *window));
    return status;
}
