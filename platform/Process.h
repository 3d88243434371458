#pragma once

#include <QString>

namespace quantix {

// Starts a program from a command line in a normal window, without waiting for it and without
// reporting whether it started. Each system's own rules apply: on Windows the whole line goes
// to the system unchanged (so an unquoted C:\Program Files\My Calc\calc.exe starts, as it does
// from the Run box); elsewhere it is split as a shell would split it.
void StartCommandLine(const QString& commandLine);

// To be called before the application object is made. Qt gives each thread it starts an event
// dispatcher, and a GLib one costs some 8 KB; the threads Qt starts for itself (the X event
// reader, D-Bus, parallel drawing, downloads) run no GLib sources, so they get Qt's own. The
// main thread keeps GLib's, which the desktop's dialogs and input methods may need. A choice
// made in the environment before the start stands; programs started from here do not inherit
// this one. True when the choice is this call's (on any later call too).
bool UseLightThreadDispatchers();

} // namespace quantix
