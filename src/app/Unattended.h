#pragma once

#include <QStringList>

// Exit status of an unattended run.
enum TUnattendedExit : int {
    ueAllConverted = 0, // every checked row succeeded or was skipped
    ueFailed = 1,       // a row failed or the run was stopped
    ueEndedEarly = 2,   // FFmpeg missing, nothing to convert, a naming, folder or setting error
};

// True when the arguments ask for the conversion without windows: "-nogui", or an
// unattended run or an export while there is no display to open windows on.
bool WantsUnattendedRun(const QStringList& args, bool displayAvailable);

// True when an X11 or Wayland display is named in the environment.
bool DisplayAvailable();

// Makes Ctrl+C and SIGTERM requests to stop the unattended run (the first asks FFmpeg to
// finish, a later one ends at once) instead of ending the program. Called as early as possible,
// so that a stop during the start-up is not lost.
void InstallStopHandlers();

// Loads the settings like the windowed start-up, adds the files of the command line, converts
// (or exports with "-export=FILE") and returns the exit status. Nothing is saved.
int RunUnattended(const QStringList& args);
