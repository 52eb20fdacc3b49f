#pragma once

// The windowed program: makes the application, the main window with the program's objects and
// the files of the command line, and runs the event loop. Returns the exit status.
int runMainWindow(int& argc, char** argv);
