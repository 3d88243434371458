/*
 * Starts command lines through StartCommandLine and judges each by its effect: a helper program,
 * copied into a folder with spaces, leaves a marker file if it ran. Rows pair a line with whether
 * this system should start it, and blank lines are passed last with no result to check.
 */
#include "platform/gui/Process.h"

#include "tests/support/TouchProgram.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quantix {
namespace {

using test::touchCommand;
using test::touchProgram;
using test::waitForFile;

bool onWindows() {
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
}

TEST(StartCommandLineTest, EachSystemReadsTheLineByItsOwnRules) {
    ASSERT_FALSE(touchProgram().isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The calculator installed in a folder with spaces in its names, as under Program Files.
    const QString folder = dir.filePath("My Calc");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Keeps an extension such as "exe" on the copy; with none, no trailing dot is added.
    const QString suffix = QFileInfo(touchProgram()).suffix();
    const QString spaced = QDir::toNativeSeparators(folder + "/touch file" +
                                                    (suffix.isEmpty() ? QString() : "." + suffix));
    ASSERT_TRUE(QFile::copy(touchProgram(), spaced));

    struct Row {
        const char* name;
        QString line; // %1: the marker file
        bool starts;
    };
    // Unquoted, the path breaks at its first space off Windows, leaving ".../My" as the program.
    const std::vector<Row> rows = {
        {"quoted program and argument", touchCommand("%1", spaced), true},
        {"unquoted program path with spaces", spaced + " \"%1\"", onWindows()},
        {"program that is not there", "\"" + folder + "/none\" \"%1\"", false},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new number per row keeps "ran 1" from satisfying the second row.
        const QString marker = QDir::toNativeSeparators(dir.filePath(QString("ran %1").arg(++n)));
        StartCommandLine(QString(row.line).replace("%1", marker));
        if (row.starts) {
            EXPECT_TRUE(waitForFile(marker));
        } else {
            // Absence gives no signal to wait for, so a wrongly started program gets time to write
            // its marker.
            QTest::qWait(300);
            EXPECT_FALSE(QFile::exists(marker));
        }
    }
    // Nothing to start: nothing happens.
    StartCommandLine(QString());
    StartCommandLine("   ");
}

} // namespace
} // namespace quantix
