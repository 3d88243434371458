#pragma once

#include <QString>

#include <functional>

namespace quantix {

class TFrmMain;

// The folder the program keeps its packages in (QUANTIX_PROGRAM_DIR, else ChooseProgramDir of
// ui/main/Startup.h), created when needed, ending with '/'; "" when none can be written. The
// application's name must be set first.
QString ProgramFolder();

// The whole program: finds its folder and takes its lock, starts the package library, creates
// the windows once, runs the event loop until the main window is closed or the program is
// asked to end, then saves the package in use. Returns the process's exit status.
// `whenShown` runs once the main window is shown (programs that drive the window in tests).
int RunProgram(int argc, char** argv, const std::function<void(TFrmMain&)>& whenShown = {});

} // namespace quantix
