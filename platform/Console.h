#pragma once

#include <cstdio>

namespace quantix {

// Whether the stream is a terminal, where output is written line by line as it comes.
bool IsTerminal(std::FILE* stream);

// For a window program's own text output (--help, --version, usage errors). On Windows a GUI
// program starts without a console, so what it prints would be lost: standard output and error,
// where the starter did not redirect them, go to the console of the command prompt it was
// started from, when there is one. Elsewhere, and when called again, nothing happens.
void UseStartersConsole();

} // namespace quantix
