// The program as a child process on a temporary folder: ending by a signal saves like closing
// the window.

#include "model/Category.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include <signal.h>

namespace quantix {
namespace {

class ProgramProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // A package of one category, not marked active: the exit save marks it.
        TCategories package;
        package.PackageName = "Work";
        package.AddCategory("Length");
        package.CategoryAt(0).AddUnit("m", "meters", 1);
        package.CategoryAt(0).AddUnit("km", "kilometers", 1000);
        package.SaveToFile(packagePath().toStdString());
    }

    QString dir() const { return m_dir.path(); }
    QString packagePath() const { return m_dir.filePath("Work.qx"); }
    QString lockPath() const { return m_dir.filePath("Quantix.lock"); }

    std::unique_ptr<QProcess> start(const QString& program,
                                    const std::vector<std::pair<QString, QString>>& extra = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUANTIX_PROGRAM_DIR", dir());
        for (const auto& [name, value] : extra)
            env.insert(name, value);
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(program, {});
        EXPECT_TRUE(process->waitForStarted(10000)) << program.toStdString();
        return process;
    }

    // Waits for a line the child writes on stdout.
    static bool waitForLine(QProcess& process, const QByteArray& line, int timeoutMs = 20000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (process.canReadLine()) {
                if (process.readLine().trimmed() == line) return true;
            }
            if (process.state() == QProcess::NotRunning) return false;
            process.waitForReadyRead(100);
        }
        return false;
    }

    // Waits until the program holds its folder's lock, i.e. is past its first steps.
    bool waitForLock(int timeoutMs = 20000) const {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (QFileInfo(lockPath()).size() > 0) return true;
            QThread::msleep(20);
        }
        return false;
    }

    static void expectNormalEnd(QProcess& process) {
        ASSERT_TRUE(process.waitForFinished(20000)) << "still running";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    QTemporaryDir m_dir;

    // SIGTERM to the started real program: it ends as if its window were closed.
    void expectSigtermRunsTheExitSave(QProcess& child) const {
        ASSERT_TRUE(waitForLock());
        ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGTERM), 0);
        expectNormalEnd(child);
        TCategories saved;
        saved.LoadFromFile(packagePath().toStdString());
        EXPECT_TRUE(saved.Active) << "the exit save did not run";
        EXPECT_FALSE(QFileInfo::exists(lockPath()));
    }
};

TEST_F(ProgramProcessTest, EndingSignalsSaveTheEditAndReleaseTheLock) {
    struct Row {
        const char* what;
        std::vector<int> sent; // signals sent one right after the other
    };
    const Row rows[] = {
        {"SIGTERM", {SIGTERM}},
        {"SIGINT", {SIGINT}},
        {"SIGHUP", {SIGHUP}},
        // A second request while the first one ends the program does not cut the save short.
        {"SIGTERM then SIGINT and SIGHUP", {SIGTERM, SIGINT, SIGHUP, SIGTERM}},
    };
    int typed = 41;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ++typed;
        auto child = start(QUANTIX_DRIVEN_EXECUTABLE, {{"QUANTIX_TEST_TYPE", QString::number(typed)}});
        ASSERT_TRUE(waitForLine(*child, "edited"))
            << child->readAllStandardError().toStdString();
        for (const int signalNumber : row.sent)
            ASSERT_EQ(::kill(static_cast<pid_t>(child->processId()), signalNumber), 0);
        expectNormalEnd(*child);

        TCategories saved;
        saved.LoadFromFile(packagePath().toStdString());
        ASSERT_EQ(saved.Count(), 1);
        EXPECT_EQ(saved.CategoryAt(0).Value, typed);
        EXPECT_TRUE(saved.Active);
        EXPECT_FALSE(QFileInfo::exists(lockPath()));
    }
}

TEST_F(ProgramProcessTest, RealProgramSavesOnSigterm) {
    auto child = start(QUANTIX_EXECUTABLE);
    expectSigtermRunsTheExitSave(*child);
}

TEST_F(ProgramProcessTest, SigtermWhileTheFirstShowingReportsADamagedCategoryEndsTheProgram) {
    // A unit of factor 0 cannot be converted into: showing the window reports it in a box, whose
    // own event loop is the first to read the request. The program used to run on after it.
    TCategories package;
    package.PackageName = "Work";
    package.AddCategory("Length");
    package.CategoryAt(0).AddUnit("m", "meters", 1);
    package.CategoryAt(0).AddUnit("z", "zero", 0);
    package.SaveToFile(packagePath().toStdString());

    auto child = start(QUANTIX_EXECUTABLE);
    expectSigtermRunsTheExitSave(*child);
}

TEST_F(ProgramProcessTest, StartRemovesTheTemporariesOfKilledSaves) {
    // What a save killed half-way leaves, and two names of the user's own.
    const QStringList leftovers = {".Work.qx.4242-0.tmp", ".Currency.txt.7-1.tmp"};
    const QStringList mine = {"notes.tmp", "Work.qx.4242-0.tmp"};
    for (const QString& name : leftovers + mine) {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half");
    }
    auto child = start(QUANTIX_EXECUTABLE);
    ASSERT_TRUE(waitForLock());
    // They go right after the lock is taken.
    QElapsedTimer clock;
    clock.start();
    const auto anyLeft = [&] {
        for (const QString& name : leftovers)
            if (QFileInfo::exists(m_dir.filePath(name))) return true;
        return false;
    };
    while (anyLeft() && clock.elapsed() < 20000) QThread::msleep(20);
    EXPECT_FALSE(anyLeft());
    for (const QString& name : mine)
        EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(name))) << name.toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(child->processId()), SIGTERM), 0);
    expectNormalEnd(*child);
}

TEST_F(ProgramProcessTest, SecondStartBringsTheFirstForwardAndEndsQuietly) {
    auto first = start(QUANTIX_DRIVEN_EXECUTABLE, {{"QUANTIX_TEST_MINIMISE", "1"}});
    ASSERT_TRUE(waitForLine(*first, "minimised")) << first->readAllStandardError().toStdString();

    // A message box would wait for a click that never comes, so ending in time means none.
    auto second = start(QUANTIX_EXECUTABLE);
    expectNormalEnd(*second);
    EXPECT_TRUE(waitForLine(*first, "restored"));
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_GT(QFileInfo(lockPath()).size(), 0) << "the second start took the lock";

    ASSERT_EQ(::kill(static_cast<pid_t>(first->processId()), SIGTERM), 0);
    expectNormalEnd(*first);
    EXPECT_FALSE(QFileInfo::exists(lockPath()));
}

} // namespace
} // namespace quantix
