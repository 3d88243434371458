/*
 * Screens the window program's arguments before the toolkit starts, answering help, version and
 * errors itself. Arguments are read once from left to right, and the first that settles the matter
 * wins: "--help --bogus" prints the help, "--bogus --help" is a usage error. Toolkit options are
 * only recognised and stepped over, their platform and display values being noted for the display
 * check after the loop. The exit status is 0 for printed text, 1 for failed output or no display,
 * and 2 for a usage error.
 */
#include "ui/main/CommandLine.h"

#include "platform/Console.h"
#include "platform/gui/Display.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quantix {

namespace {

// The toolkit's options, which it takes out of the arguments itself.
constexpr std::string_view kToolkitOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "style",         "stylesheet", "session",
    "display",     "geometry",           "title",         "name",       "visual"};
constexpr std::string_view kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

constexpr char kUsage[] = "Usage: quantix [--help | --version | --update-rates]\n"
                          "Opens the Quantix unit converter window. quantix-cli converts on a "
                          "terminal.\n"
                          "\n"
                          "  -h, --help     show this help and end\n"
                          "  -V, --version  show the version and end\n"
                          "  --update-rates update the currency rates without the window, and end\n"
                          "\n"
                          "The packages are kept beside the program when it may write there, "
                          "else in\n"
                          "~/.local/share/Quantix; QUANTIX_PROGRAM_DIR names another folder.\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "quantix: %s (see quantix --help)\n", message.c_str());
    return 2;
}

// Help or version text that never reached its file is a failure, not a success.
int written() {
    // Output is buffered, so a write error may show only at the flush; ferror also catches one
    // from an earlier write.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fputs("quantix: cannot write to standard output\n", stderr);
    return 1;
}

template <std::size_t N> bool isOneOf(std::string_view name, const std::string_view (&list)[N]) {
    for (std::string_view entry : list)
        if (entry == name) return true;
    return false;
}

} // namespace

std::optional<int> HandleWindowArguments(int argc, char** argv) {
    if (argc > 1) UseStartersConsole();
    std::string platform;
    std::string display;
    // The environment gives the starting value; a -platform argument replaces it in the loop.
    if (const char* chosen = std::getenv("QT_QPA_PLATFORM")) platform = chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return written();
        }
        if (arg == "-V" || arg == "--version") {
            std::puts("quantix " QUANTIX_VERSION);
            return written();
        }
        // Refuses an empty argument and a lone "-" too, so arg[1] below is in range.
        if (arg.size() < 2 || arg[0] != '-')
            return usageError("unexpected argument " + std::string(arg));
        // "-style" and "--style" both give "style".
        std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
        if (isOneOf(name, kToolkitFlags)) continue;
        if (!isOneOf(name, kToolkitOptionsWithValue))
            return usageError("unknown option " + std::string(arg));
        if (i + 1 >= argc) return usageError("option " + std::string(arg) + " needs a value");
        if (name == "platform") platform = argv[i + 1];
        if (name == "display") display = argv[i + 1];
        // Steps over the value, so the "fusion" of "-style fusion" is not refused as an unexpected
        // argument.
        ++i;
    }
    // Reached only when every argument has passed, so help and usage errors need no display.
    const std::string missing = MissingDisplay(platform, display);
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "quantix: no display to open the window on (%s); quantix-cli "
                     "converts on a terminal\n",
                     missing.c_str());
        return 1;
    }
    return std::nullopt;
}

} // namespace quantix
