#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quantix {

// Whether the stream is a terminal, where output is written line by line as it comes.
bool IsTerminal(std::FILE* stream);

// Whether standard input is a regular file, which never waits for a writer: not a terminal,
// a pipe or a device.
bool InputIsRegularFile();

// Reads standard input, up to `capacity` bytes, and returns as soon as some are there (from a
// pipe or a terminal that may be fewer): the number of bytes, 0 at the end of the input, -1
// when it cannot be read (a folder, no standard input at all).
long ReadInput(char* buffer, std::size_t capacity);

// Writes UTF-8 text to the stream. A Windows console takes it through WriteConsoleW, so every
// character shows whatever the console's code page; anywhere else the bytes go out as they
// are, and a failure shows in ferror(stream) as for fwrite.
void WriteText(std::FILE* stream, std::string_view utf8);

// The UTF-16 of UTF-8 text, as the console is given it. Each byte that belongs to no valid
// UTF-8 sequence (a stray byte, a cut or overlong sequence, an encoded surrogate) becomes
// U+FFFD, so the rest still shows.
std::u16string Utf16FromUtf8(std::string_view utf8);

// For a window program's own text output (--help, --version, usage errors). On Windows a GUI
// program starts without a console, so what it prints would be lost: standard output and error,
// where the starter did not redirect them, go to the console of the command prompt it was
// started from, when there is one. Elsewhere, and when called again, nothing happens.
void UseStartersConsole();

// The program's arguments after its own name, and the value of an environment variable (empty
// when unset), as UTF-8 like every text of the program. On Windows the narrow ones come in the
// ANSI code page, which garbles or loses a folder name outside it, so they are read in UTF-16.
std::vector<std::string> ProgramArguments(int argc, char** argv);
std::string EnvironmentValue(const char* name);

} // namespace quantix
