#pragma once

#include "base/session/AppSession.h"

#include <QStringList>

#include <memory>

class TFormMain;
class TFormSplash;

// The windowed program: makes the application, starts the session with the splash and the main
// window, runs the event loop and closes the session. Returns the exit status.
int runMainWindow(int& argc, char** argv);

// The windowed start-up on `session`: every step of the session's order, with the splash texts
// (when a splash is given), the main window created at the controls step, its own part of the
// main settings file, and last the program's options `args`. Closing the window runs the
// session's close order (closeMainWindow); `session` must outlive the window.
std::unique_ptr<TFormMain> startMainWindow(TAppSession& session, TFormSplash* splash,
                                           const QStringList& args);

// The close order: the window's placement, panels, list looks, columns and secondary windows go
// into the session's main settings, then the session saves what the run allows, once; a session
// already closed writes nothing.
TSessionCloseResult closeMainWindow(TAppSession& session, const TFormMain& window);
