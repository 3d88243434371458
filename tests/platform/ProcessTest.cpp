/*
 * Checks starting programs from a command line and the choice of event dispatcher for new threads.
 * Started programs are observed only through the marker files they create, which the tests wait
 * for. The second test also has a child process dump its environment, to show that the dispatcher
 * setting made in this process is not passed on.
 */
#include "platform/Process.h"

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
    // The copy keeps the suffix of the original, which Windows needs to run it as a program.
    const QString suffix = QFileInfo(touchProgram()).suffix();
    const QString spaced = QDir::toNativeSeparators(folder + "/touch file" +
                                                    (suffix.isEmpty() ? QString() : "." + suffix));
    ASSERT_TRUE(QFile::copy(touchProgram(), spaced));

    struct Row {
        const char* name;
        QString line; // %1: the marker file
        bool starts;
    };
    // Only the unquoted path depends on the system: Windows still finds the program despite the
    // blanks, while elsewhere the line is split at the first one.
    const std::vector<Row> rows = {
        {"quoted program and argument", touchCommand("%1", spaced), true},
        {"unquoted program path with spaces", spaced + " \"%1\"", onWindows()},
        {"program that is not there", "\"" + folder + "/none\" \"%1\"", false},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new marker name for each row, so a file from an earlier row cannot pass for this
        // one's.
        const QString marker = QDir::toNativeSeparators(dir.filePath(QString("ran %1").arg(++n)));
        StartCommandLine(QString(row.line).replace("%1", marker));
        if (row.starts) {
            EXPECT_TRUE(waitForFile(marker));
        } else {
            // There is no event to wait for when nothing starts, so the marker gets 300 ms in
            // which it must not appear.
            QTest::qWait(300);
            EXPECT_FALSE(QFile::exists(marker));
        }
    }
    // Nothing to start: nothing happens.
    StartCommandLine(QString());
    StartCommandLine("   ");
}

// Asks by class name, and a thread without a dispatcher counts as not running GLib.
bool runsGlib(QThread* thread) {
    QAbstractEventDispatcher* dispatcher = thread->eventDispatcher();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

TEST(ThreadDispatchersTest, ThreadsStartedLaterTakeQtsOwnAndChildrenDoNotInheritTheChoice) {
    if (!UseLightThreadDispatchers()) GTEST_SKIP() << "no GLib here, or chosen in the environment";
    // Starts as true so that the check below fails if the worker never sets it. It is read only
    // after wait() has returned, when the thread is done writing.
    bool workerOnGlib = true;
    const std::unique_ptr<QThread> worker(
        QThread::create([&] { workerOnGlib = runsGlib(QThread::currentThread()); }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_FALSE(workerOnGlib);
    // The main thread keeps the dispatcher it already has, which is GLib's unless QT_NO_GLIB has
    // turned that off.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) {
        EXPECT_TRUE(runsGlib(QCoreApplication::instance()->thread()));
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.filePath("environment");
    // Written under another name and then renamed, so the marker never appears with half its
    // content.
    StartCommandLine(QString("sh -c \"env > '%1.part' && mv '%1.part' '%1'\"").arg(marker));
    ASSERT_TRUE(waitForFile(marker));
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray environment = file.readAll();
    // Proves that the dump really holds an environment; without this, an empty file would pass the
    // next check.
    EXPECT_TRUE(environment.contains("\nPATH=") || environment.startsWith("PATH="));
    EXPECT_FALSE(environment.contains("QT_NO_THREADED_GLIB="));
}

} // namespace
} // namespace quantix
