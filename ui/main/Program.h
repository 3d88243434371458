#pragma once

#include <functional>

namespace quantix {

class TFrmMain;

// The whole program: finds its folder and takes its lock, starts the package library, creates
// the windows once, runs the event loop until the main window is closed or the program is
// asked to end, then saves the package in use. Returns the process's exit status.
// `whenShown` runs once the main window is shown (programs that drive the window in tests).
int RunProgram(int argc, char** argv, const std::function<void(TFrmMain&)>& whenShown = {});

} // namespace quantix
