#include "ui/main/Application.h"

#include <QOperatingSystemVersion>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Offscreen unless the caller chose a platform (e.g. xcb to watch a test run).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The suites read the program's English texts whatever the machine's language; the program
    // started as a child process inherits this too. A test of another language installs it.
    qputenv("LANGUAGE", "en");
    // On Windows the offscreen platform looks for fonts only in QT_QPA_FONTDIR, and Wine
    // passes no QT_ variables through: without this every text measures as empty.
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows &&
        !qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
    // gtest takes its flags out first; Qt keeps a reference to argc.
    ::testing::InitGoogleTest(&argc, argv);
    // The program's own application class, so exceptions from handlers are shown (and recorded)
    // exactly as in the program.
    quantix::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
