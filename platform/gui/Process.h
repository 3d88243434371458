#pragma once

#include <QString>

namespace quantix {

// Starts a program from a command line in a normal window, without waiting for it and without
// reporting whether it started. Each system's own rules apply: on Windows the whole line goes
// to the system unchanged (so an unquoted C:\Program Files\My Calc\calc.exe starts, as it does
// from the Run box); elsewhere it is split as a shell would split it.
void StartCommandLine(const QString& commandLine);

} // namespace quantix
