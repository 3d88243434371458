#include "platform/Console.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace quantix {

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return ::isatty(::fileno(stream)) == 1;
#endif
}

void UseStartersConsole() {
#ifdef _WIN32
    static bool done = false;
    if (done) return;
    done = true;
    // A handle the starter gave (a file, a pipe, its console) has a type; none has none.
    const auto given = [](DWORD which) {
        const HANDLE handle = ::GetStdHandle(which);
        return handle && handle != INVALID_HANDLE_VALUE &&
               ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
    };
    const bool outGiven = given(STD_OUTPUT_HANDLE);
    const bool errGiven = given(STD_ERROR_HANDLE);
    if ((outGiven && errGiven) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outGiven) std::freopen("CONOUT$", "w", stdout);
    if (!errGiven) std::freopen("CONOUT$", "w", stderr);
#endif
}

} // namespace quantix
