// The window program's arguments, handled before the toolkit starts: each row runs the
// program with its arguments and environment.

#include "../../support/RunProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quantix {
namespace {

// The rows share one loop, so a case is added by adding a row. A row with status 0 expects its
// text on standard output and nothing on standard error; a row with status 1 or 2 expects one line
// on standard error.
TEST(WindowArguments, EndWithoutOpeningAWindow) {
    struct Row {
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        std::string outStart; // the beginning of standard output
        std::string err;
        int status;
    };
    // The no-display rows put their reason between these two pieces, as in "(DISPLAY is not set);
    // quantix-cli converts on a terminal".
    const std::string x11 = "quantix: no display to open the window on (";
    const std::string tail = "); quantix-cli converts on a terminal\n";
    const Row rows[] = {
        // No display at all: help and version still work.
        {{"--help"}, {}, "Usage: quantix ", "", 0},
        {{"-h"}, {}, "Usage: quantix ", "", 0},
        {{"--version"}, {}, "quantix " QUANTIX_VERSION_TEXT "\n", "", 0},
        {{"-style", "fusion", "-V"}, {}, "quantix " QUANTIX_VERSION_TEXT "\n", "", 0},
        {{"--bogus"}, {}, "", "quantix: unknown option --bogus (see quantix --help)\n", 2},
        {{"notes.txt"}, {}, "", "quantix: unexpected argument notes.txt (see quantix --help)\n", 2},
        {{"-platform"},
         {},
         "",
         "quantix: option -platform needs a value (see quantix --help)\n",
         2},
        {{}, {}, "", x11 + "DISPLAY is not set" + tail, 1},
        {{}, {{"DISPLAY", ":4711"}}, "", x11 + "the X display :4711 does not answer" + tail, 1},
        {{"-display", ":4712"}, {}, "", x11 + "the X display :4712 does not answer" + tail, 1},
        {{"-platform", "xcb"},
         {{"QT_QPA_PLATFORM", "offscreen"}},
         "",
         x11 + "DISPLAY is not set" + tail,
         1},
        {{}, {{"QT_QPA_PLATFORM", "wayland"}}, "", x11 + "XDG_RUNTIME_DIR is not set" + tail, 1},
    };
    for (const Row& row : rows) {
        const test::Result r = test::RunProcess(QUANTIX_PROGRAM, row.args, "", row.environment);
        std::string shown;
        for (const std::string& a : row.args)
            shown += a + ' ';
        // Only the first outStart.size() characters count, so the rest of a long help text may
        // change freely. With an empty outStart both sides are empty and standard output is not
        // checked. Output shorter than outStart fails the comparison without throwing.
        EXPECT_EQ(r.out.substr(0, row.outStart.size()), row.outStart) << shown;
        // Compared whole, unlike standard output: one extra warning line fails the row.
        EXPECT_EQ(r.err, row.err) << shown;
        EXPECT_EQ(r.status, row.status) << shown;
    }
}

TEST(WindowArguments, TextThatCannotBeWrittenIsAFailure) {
    // On Linux each write to /dev/full fails as if the disk were full; elsewhere the device may
    // not exist.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const std::string option : {"--help", "--version"}) {
        // The redirection needs a shell, and the status seen here is the one the shell passes on
        // from the program.
        const test::Result r = test::RunProcess(
            "/bin/sh", {"-c", std::string(QUANTIX_PROGRAM) + " " + option + " > /dev/full"}, "",
            {});
        EXPECT_EQ(r.err, "quantix: cannot write to standard output\n") << option;
        EXPECT_EQ(r.status, 1) << option;
    }
}

} // namespace
} // namespace quantix
