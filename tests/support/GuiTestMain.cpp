#include "ui/main/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Offscreen unless the caller chose a platform (e.g. xcb to watch a test run).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // gtest takes its flags out first; Qt keeps a reference to argc.
    ::testing::InitGoogleTest(&argc, argv);
    // The program's own application class, so exceptions from handlers are shown (and recorded)
    // exactly as in the program.
    quantix::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
