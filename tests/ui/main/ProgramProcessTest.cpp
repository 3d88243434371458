// The program as a child process on a temporary folder: ending by a signal saves like closing
// the window; the folder's lock; what a failed save at exit asks.

#include "model/Category.h"
#include "ui/main/RunningCopy.h"
#include "ui/main/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quantix {
namespace {

// Waits for a line beginning with `prefix` and returns it, or everything the child said
// when it ends or falls silent first.
std::string lineStarting(QProcess& process, const QByteArray& prefix, int timeoutMs = 20000) {
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith(prefix)) return line.toStdString();
            said += line + '\n';
        }
        if (process.state() == QProcess::NotRunning) break;
        process.waitForReadyRead(100);
    }
    return "(no such line; said: " + (said + process.readAllStandardError()).toStdString() + ")";
}

void tell(QProcess& process, const QByteArray& line) {
    process.write(line + '\n');
    process.waitForBytesWritten(5000);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProgramProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        writePackage();
    }

    // A package of one category, not marked active: the exit save marks it.
    void writePackage(const QString& caption = "Work") const {
        TCategories package;
        package.PackageName = caption.toStdString();
        package.AddCategory("Length");
        package.CategoryAt(0).AddUnit("m", "meters", 1);
        package.CategoryAt(0).AddUnit("km", "kilometers", 1000);
        package.SaveToFile(m_dir.filePath(caption + ".qx").toStdString());
    }

    QString dir() const { return m_dir.path(); }
    QString packagePath() const { return m_dir.filePath("Work.qx"); }
    QString lockPath() const { return m_dir.filePath("Quantix.lock"); }

    // `inChild` runs in the child between fork and exec: async-signal-safe calls only.
    std::unique_ptr<QProcess> start(const QString& program,
                                    const std::vector<std::pair<QString, QString>>& extra = {},
                                    std::function<void()> inChild = {}) {
        auto process = std::make_unique<QProcess>();
        if (inChild) process->setChildProcessModifier(inChild);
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
        // A child that has already ended has no number: kill(0) would signal this whole group.
        ASSERT_EQ(child.state(), QProcess::Running) << "ended before the signal";
        ASSERT_GT(child.processId(), 0);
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

// Opening a pipe for reading waits for a writer: the start hung there, deaf to SIGTERM.
TEST_F(ProgramProcessTest, APipeInTheLocksPlaceIsRefusedWithTheFoldersLockMessage) {
    ASSERT_EQ(::mkfifo(lockPath().toLocal8Bit().constData(), 0600), 0);
    auto child = start(QUANTIX_DRIVEN_EXECUTABLE, {{"QUANTIX_TEST_BOXES", "1"}});
    EXPECT_EQ(lineStarting(*child, "box "), "box error: Quantix cannot lock its folder " +
                                                dir().toStdString() + "/: File access denied.");
    ASSERT_TRUE(child->waitForFinished(20000)) << "still running";
    EXPECT_EQ(child->exitCode(), 1);
    struct stat info {};
    ASSERT_EQ(::lstat(lockPath().toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the user's pipe is left alone";
}

// A copy killed outright leaves its lock file behind. Under Wine the next process got the very
// number that file names, so a lock judged by the number stayed "held" by the new start
// itself: every later start said "already running". Here the next start is made to write its
// own number into the file just before it runs.
TEST_F(ProgramProcessTest, ALockLeftByAKilledCopyNeverStopsTheNextStart) {
    auto first = start(QUANTIX_DRIVEN_EXECUTABLE);
    ASSERT_TRUE(waitForLine(*first, "shown")) << first->readAllStandardError().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(first->processId()), SIGKILL), 0);
    ASSERT_TRUE(first->waitForFinished(20000));
    const QByteArray left = readAll(lockPath());
    ASSERT_FALSE(left.isEmpty()) << "a killed copy cleans nothing up";

    // What follows the number, kept as the killed copy wrote it.
    const std::string path = lockPath().toStdString();
    const std::string rest = left.mid(left.indexOf('\n') + 1).toStdString();
    auto second = start(QUANTIX_DRIVEN_EXECUTABLE, {{"QUANTIX_TEST_BOXES", "1"}}, [path, rest] {
        char digits[24];
        int n = 0;
        for (unsigned long pid = static_cast<unsigned long>(::getpid()); pid > 0 || n == 0;
             pid /= 10)
            digits[n++] = static_cast<char>('0' + pid % 10);
        char number[25];
        for (int i = 0; i < n; ++i)
            number[i] = digits[n - 1 - i];
        number[n++] = '\n';
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
        if (fd < 0) return;
        if (::write(fd, number, static_cast<std::size_t>(n)) >= 0)
            (void)!::write(fd, rest.data(), rest.size());
        ::close(fd);
    });
    ASSERT_EQ(lineStarting(*second, "shown"), "shown");
    ASSERT_EQ(::kill(static_cast<pid_t>(second->processId()), SIGTERM), 0);
    expectNormalEnd(*second);
    TCategories saved;
    saved.LoadFromFile(packagePath().toStdString());
    EXPECT_TRUE(saved.Active) << "the second start did not run";
    EXPECT_FALSE(QFileInfo::exists(lockPath()));
}

// Of 20 copies started at once, a loser now and then found the lock taken but no one
// listening yet, and said "already running" instead of bringing the winner forward.
TEST_F(ProgramProcessTest, AStartWhileTheFirstIsStillStartingBringsTheFirstForward) {
    // This test is the first copy, caught between taking the folder's lock and listening.
    const auto lock = LockProgramDir(dir());
    ASSERT_NE(lock, nullptr);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, lockPath().toLocal8Bit().constData(), IN_OPEN), 0);

    auto second = start(QUANTIX_DRIVEN_EXECUTABLE, {{"QUANTIX_TEST_BOXES", "1"}});
    // The start looks at the lock again while it waits (the first copy might also be ending):
    // its second look shows it has already found no one listening once.
    int opens = 0;
    QElapsedTimer clock;
    clock.start();
    while (opens < 2 && second->state() != QProcess::NotRunning && clock.elapsed() < 20000) {
        inotify_event events[16];
        const ssize_t got = ::read(watch, events, sizeof events);
        if (got > 0)
            opens += static_cast<int>(static_cast<std::size_t>(got) / sizeof(inotify_event));
        else
            second->waitForFinished(5); // and notice when it ends
    }
    ::close(watch);
    ASSERT_GE(opens, 2) << "it gave up at once: " << second->readAllStandardOutput().toStdString();

    RunningCopy first(dir());
    int broughtForward = 0;
    QObject::connect(&first, &RunningCopy::comeForward, [&broughtForward] { ++broughtForward; });
    clock.restart();
    while (second->state() != QProcess::NotRunning && clock.elapsed() < 20000) {
        QCoreApplication::processEvents();
        second->waitForFinished(10);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(second->state(), QProcess::NotRunning);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(second->readAllStandardOutput(), "") << "a box was shown";
    EXPECT_EQ(broughtForward, 1);
}

// How a failed save is provoked, and undone before a retry (none: it cannot be).
struct SaveFault {
    const char* what;
    const char* reason; // the system's, as the question names it
    std::function<void(const QString& dir)> make;
    std::function<void(const QString& dir)> undo;
    std::function<void()> inChild; // run in the program's process before it starts
};

// Any user can provoke these two: the first fails the save as it starts, the second as it
// writes.
const std::vector<SaveFault>& everyUsersFaults() {
    static const std::vector<SaveFault> faults = {
        {"a folder in the file's place",
         "Is a directory",
         [](const QString& dir) {
             QFile::remove(dir + "/Work.qx");
             QDir(dir).mkdir("Work.qx");
         },
         [](const QString& dir) { QDir(dir).rmdir("Work.qx"); },
         {}},
        {"a limit on the size of files",
         "File too large",
         [](const QString&) {},
         {},
         [] {
             // Past the limit a write fails; the signal that would end the program is ignored.
             ::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{64, 64};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         }},
    };
    return faults;
}

// The question after a failed save, as the driven program prints it.
std::string saveQuestion(const QString& file, const char* reason) {
    return "box question: The package \"Work\" could not be saved as " + file.toStdString() +
           ": | " + reason + ". |  | Retry, or discard the changes made to it?";
}

// Closes the window of a driven copy that has typed `typed`, meets `fault` at the exit save
// and answers the questions: "retry" once the fault is undone, or "discard" (after one retry
// that still fails). Checks what was asked and that the copy ended well.
void answerAFailedSave(QProcess& child, const QString& dir, const QString& file,
                       const SaveFault& fault, bool retry, const QByteArray& command) {
    fault.make(dir);
    tell(child, command);
    EXPECT_EQ(lineStarting(child, "box "), saveQuestion(file, fault.reason));
    if (retry) {
        fault.undo(dir);
        tell(child, "retry");
    } else {
        tell(child, "retry");
        EXPECT_EQ(lineStarting(child, "box "), saveQuestion(file, fault.reason))
            << "a retry that still fails asks again";
        tell(child, "discard");
    }
}

void expectQuietEnd(QProcess& child) {
    ASSERT_TRUE(child.waitForFinished(20000)) << "still running";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(child.readAllStandardOutput(), "") << "something else was shown";
}

// The save at exit failed, the box said only "Stream write error." or "Cannot create file
// ..." and the window closed after OK, the changes lost.
TEST_F(ProgramProcessTest, AFailedSaveAtExitSaysWhyAndEndsOnlyOnRetryOrDiscard) {
    int typed = 70;
    for (const SaveFault& fault : everyUsersFaults()) {
        for (const bool retry : {true, false}) {
            if (retry && !fault.undo) continue;
            SCOPED_TRACE(std::string(fault.what) + (retry ? ", retried" : ", discarded"));
            QDir(dir()).rmdir("Work.qx");
            writePackage();
            const QByteArray before = readAll(packagePath());
            ++typed;
            auto child = start(QUANTIX_DRIVEN_EXECUTABLE,
                               {{"QUANTIX_TEST_TYPE", QString::number(typed)},
                                {"QUANTIX_TEST_COMMANDS", "1"},
                                {"QUANTIX_TEST_BOXES", "1"}},
                               fault.inChild);
            ASSERT_EQ(lineStarting(*child, "edited"), "edited");
            answerAFailedSave(*child, dir(), packagePath(), fault, retry, "close");
            expectQuietEnd(*child);

            if (retry) {
                TCategories saved;
                saved.LoadFromFile(packagePath().toStdString());
                EXPECT_EQ(saved.CategoryAt(0).Value, typed);
                EXPECT_TRUE(saved.Active);
            } else if (fault.undo) {
                EXPECT_TRUE(QFileInfo(packagePath()).isDir()) << "left as it was";
            } else {
                EXPECT_EQ(readAll(packagePath()), before) << "the old file is kept";
            }
            EXPECT_EQ(QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{"Work.qx"})
                << "a temporary or the lock left";
        }
    }
}

// Switching packages saves the one in use first; a discard switches without that save.
TEST_F(ProgramProcessTest, AFailedSaveBeforeASwitchSaysWhyAndSwitchesOnlyOnRetryOrDiscard) {
    const SaveFault& fault = everyUsersFaults().front();
    int typed = 80;
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retried" : "discarded");
        QDir(dir()).rmdir("Work.qx");
        writePackage();
        writePackage("Zebra"); // after Work in the selector
        ++typed;
        auto child =
            start(QUANTIX_DRIVEN_EXECUTABLE, {{"QUANTIX_TEST_TYPE", QString::number(typed)},
                                              {"QUANTIX_TEST_COMMANDS", "1"},
                                              {"QUANTIX_TEST_BOXES", "1"}});
        ASSERT_EQ(lineStarting(*child, "edited"), "edited");
        answerAFailedSave(*child, dir(), packagePath(), fault, retry, "next package");
        EXPECT_EQ(lineStarting(*child, "switched"), "switched");
        tell(*child, "close");
        expectQuietEnd(*child);

        TCategories zebra;
        zebra.LoadFromFile(m_dir.filePath("Zebra.qx").toStdString());
        EXPECT_TRUE(zebra.Active) << "switched to, and saved at exit";
        if (retry) {
            TCategories work;
            work.LoadFromFile(packagePath().toStdString());
            EXPECT_EQ(work.CategoryAt(0).Value, typed);
            EXPECT_FALSE(work.Active);
        } else {
            EXPECT_TRUE(QFileInfo(packagePath()).isDir()) << "left as it was";
        }
    }
}

// A full disk and a read-only folder, the two faults of the report, need a file system of the
// test's own: a small tmpfs mounted on the folder, which only a privileged user may mount.
class MountedFolderTest : public ProgramProcessTest {
protected:
    void SetUp() override {
        ProgramProcessTest::SetUp();
        if (::mount("tmpfs", dirBytes().constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "mounting a tmpfs needs privileges: " << std::strerror(errno);
        m_mounted = true;
        writePackage(); // the first one lies under the mount
    }
    void TearDown() override {
        if (m_mounted) {
            ::umount2(dirBytes().constData(), MNT_DETACH); // a bind mount on top, if one is left
            ::umount2(dirBytes().constData(), MNT_DETACH);
        }
        ProgramProcessTest::TearDown();
    }
    QByteArray dirBytes() const { return QFile::encodeName(dir()); }

private:
    bool m_mounted = false;
};

TEST_F(MountedFolderTest, DiskFullAndReadOnlyAtExitNameTheSystemsReason) {
    const std::vector<SaveFault> faults = {
        {"disk full",
         "No space left on device",
         [](const QString& dir) {
             QFile filler(dir + "/filler");
             ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
             const QByteArray block(4096, 'x');
             while (filler.write(block) == block.size()) {
             }
             while (filler.write("x", 1) == 1) {
             }
         },
         [](const QString& dir) { QFile::remove(dir + "/filler"); },
         {}},
        {"read-only",
         "Read-only file system",
         [](const QString& dir) {
             // On top of the folder, so the lock the program holds open is not in the way.
             const QByteArray path = QFile::encodeName(dir);
             ASSERT_EQ(::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr), 0);
             ASSERT_EQ(::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                               nullptr),
                       0);
         },
         [](const QString& dir) {
             ASSERT_EQ(::umount2(QFile::encodeName(dir).constData(), MNT_DETACH), 0);
         },
         {}},
    };
    int typed = 90;
    for (const SaveFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        writePackage();
        ++typed;
        auto child =
            start(QUANTIX_DRIVEN_EXECUTABLE, {{"QUANTIX_TEST_TYPE", QString::number(typed)},
                                              {"QUANTIX_TEST_COMMANDS", "1"},
                                              {"QUANTIX_TEST_BOXES", "1"}});
        ASSERT_EQ(lineStarting(*child, "edited"), "edited");
        answerAFailedSave(*child, dir(), packagePath(), fault, true, "close");
        expectQuietEnd(*child);
        TCategories saved;
        saved.LoadFromFile(packagePath().toStdString());
        EXPECT_EQ(saved.CategoryAt(0).Value, typed);
    }
}

} // namespace
} // namespace quantix
