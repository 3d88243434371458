// Which folder a copy keeps its data in, and when the folder's lock means "already running".

#include "ui/main/Startup.h"

#include "model/Category.h"
#include "model/PackageLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace quantix {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the lock file says while a copy holds it: that copy's process number. Windows lets no
// other program open it meanwhile, so there it reads as empty.
QByteArray holderRecord(const QString& lockPath) {
    return readFile(lockPath).trimmed();
}

bool lockFileReadable(const QString& lockPath) {
    QFile file(lockPath);
    return file.open(QIODevice::ReadOnly);
}

TEST(ProgramFolderTest, ProgramFolderIsTheExecutablesWhenWritable) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString exeDir = root.filePath("bin");
    const QString readOnlyDir = root.filePath("ro");
    const QString dataDir = root.filePath("data/Quantix");
    QDir().mkpath(exeDir);
    QDir().mkpath(readOnlyDir);
    QFile::setPermissions(readOnlyDir, QFile::ReadOwner | QFile::ExeOwner);
    // Running as root ignores permission bits; the probe then finds the folder writable.
    const bool bitsHold = !CanWriteIn(readOnlyDir);

    EXPECT_EQ(ChooseProgramDir(exeDir, dataDir), exeDir + "/");
    if (bitsHold) {
        EXPECT_EQ(ChooseProgramDir(readOnlyDir, dataDir), dataDir + "/");
        EXPECT_TRUE(QFileInfo(dataDir).isDir());
    }
    // A folder that does not exist (the executable's, removed) falls back as well.
    EXPECT_EQ(ChooseProgramDir(root.filePath("gone"), dataDir), dataDir + "/");
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(exeDir).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QFile::setPermissions(readOnlyDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ProgramFolderTest, SecondCopyOnTheSameFolderIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = LockProgramDir(dir.path());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LockProgramDir(dir.path()), nullptr);
    first.reset();
    EXPECT_NE(LockProgramDir(dir.path()), nullptr);
}

TEST(ProgramFolderTest, InstalledCopyKeepsItsDataInThePerUserFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString dataDir = root.filePath("home/.local/share/Quantix");
    struct Case {
        const char* layout;      // the executable's folder
        const char* desktopFile; // a desktop entry beside it, or nullptr
        bool installed;
    };
    const Case cases[] = {
        {"prefix/bin", "prefix/share/applications/io.github.quantix.Quantix.desktop", true},
        // Installed before the entry took the component's name.
        {"older/bin", "older/share/applications/quantix.desktop", true},
        // Another program's entry, or none: a bin folder of one's own.
        {"other/bin", "other/share/applications/editor.desktop", false},
        {"plain/bin", nullptr, false},
        // Our entry, but the executable is not in a bin folder: a portable unpacked copy.
        {"portable", "portable/share/applications/io.github.quantix.Quantix.desktop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const QString exeDir = root.filePath(c.layout);
        QDir().mkpath(exeDir);
        if (c.desktopFile) writeFile(root.filePath(c.desktopFile), "[Desktop Entry]\n");
        EXPECT_EQ(IsInstalledCopy(exeDir), c.installed);
        EXPECT_EQ(ChooseProgramDir(exeDir, dataDir),
                  (c.installed ? dataDir : exeDir) + QLatin1Char('/'));
        // Nothing of ours lands in an installation's bin folder.
        if (c.installed) {
            EXPECT_TRUE(QDir(exeDir).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
}

TEST(ProgramFolderTest, BrokenOrStaleLockFilesAreTakenOver) {
    struct Case {
        const char* what;
        std::function<void(const QString& dir, const QString& lockPath)> make;
    };
    const Case cases[] = {
        {"empty file", [](const QString&, const QString& lock) { writeFile(lock, ""); }},
        {"garbage", [](const QString&, const QString& lock) { writeFile(lock, "\x01\xfe zz\n\n"); }},
        {"dead process",
         [](const QString&, const QString& lock) {
             // A pid beyond the kernel's largest names no process.
             writeFile(lock, "2147483646\n");
         }},
        {"a live process's number",
         [](const QString&, const QString& lock) {
             // Left by a copy that was killed, when the system gave its number to a new
             // process: under Wine to the very start that reads it.
             writeFile(lock, QByteArray::number(QCoreApplication::applicationPid()) + "\n");
         }},
        {"link to another file",
         [](const QString& dir, const QString& lock) {
             writeFile(dir + "/target", "keep me");
             ASSERT_TRUE(QFile::link(dir + "/target", lock));
         }},
        {"dangling link",
         [](const QString& dir, const QString& lock) {
             ASSERT_TRUE(QFile::link(dir + "/nowhere", lock));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString lockPath = dir.filePath("Quantix.lock");
        c.make(dir.path(), lockPath);
        QString whyNot = "unset";
        auto lock = LockProgramDir(dir.path(), &whyNot);
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(whyNot.isEmpty());
        const QFileInfo taken(lockPath);
        EXPECT_TRUE(taken.isFile() && !taken.isSymLink());
        if (lockFileReadable(lockPath)) {
            EXPECT_EQ(holderRecord(lockPath),
                      QByteArray::number(QCoreApplication::applicationPid()));
        }
        // The file a link pointed to is left alone.
        if (QFileInfo::exists(dir.filePath("target"))) {
            QFile target(dir.filePath("target"));
            ASSERT_TRUE(target.open(QIODevice::ReadOnly));
            EXPECT_EQ(target.readAll(), "keep me");
        }
    }
}

TEST(ProgramFolderTest, LockHeldByALiveCopyMeansRunning) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = LockProgramDir(dir.path());
    ASSERT_NE(first, nullptr);
    QString whyNot = "unset";
    EXPECT_EQ(LockProgramDir(dir.path(), &whyNot), nullptr);
    EXPECT_TRUE(whyNot.isEmpty());
    // Still held, and still ours.
    EXPECT_EQ(LockProgramDir(dir.path()), nullptr);
    const QString lockPath = dir.filePath("Quantix.lock");
    if (lockFileReadable(lockPath)) {
        EXPECT_EQ(holderRecord(lockPath), QByteArray::number(QCoreApplication::applicationPid()));
    }
}

TEST(ProgramFolderTest, FolderNameOutsideTheCodePageReachesThePackages) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString dir = root.filePath(QStringLiteral("Квант €"));
    ASSERT_TRUE(QDir().mkpath(dir));
    {
        TPackageLibrary library(ModelPath(dir));
        library.ShowInstallDialog = [&library] {
            library.Categories.PackageName = "Work";
            library.PackageNames = {"Work"};
            library.PackageFiles = {""};
            library.Categories.AddCategory("Length");
        };
        ASSERT_TRUE(library.Startup());
        library.Exit();
    }
    EXPECT_EQ(QDir(dir).entryList({"*.qx"}, QDir::Files).size(), 1);
    TPackageLibrary again(ModelPath(dir));
    again.ShowInstallDialog = [] { ADD_FAILURE() << "the saved package was not found"; };
    ASSERT_TRUE(again.Startup());
    EXPECT_EQ(again.Categories.Count(), 1);
}

TEST(ProgramFolderTest, LockThatCannotBeMadeSaysWhy) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QString whyNot;
    for (const QString& gone : {QStringLiteral("gone"), QStringLiteral("Квант/gone")}) {
        SCOPED_TRACE(gone.toStdString());
        EXPECT_EQ(LockProgramDir(root.filePath(gone), &whyNot), nullptr);
        EXPECT_EQ(whyNot, QStringLiteral("File not found"));
    }

    // Only a regular file can be the lock; whatever else stands in its place is left to the
    // user. (A pipe, which used to hang the start, only POSIX has: ProgramProcessTest.)
    const QString withFolder = root.filePath("folder");
    QDir().mkpath(withFolder + "/Quantix.lock");
    EXPECT_EQ(LockProgramDir(withFolder, &whyNot), nullptr);
    EXPECT_EQ(whyNot, QStringLiteral("File access denied"));
    EXPECT_TRUE(QFileInfo(withFolder + "/Quantix.lock").isDir());

    const QString readOnly = root.filePath("ro");
    QDir().mkpath(readOnly);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    // Running as root ignores permission bits.
    if (!CanWriteIn(readOnly)) {
        EXPECT_EQ(LockProgramDir(readOnly, &whyNot), nullptr);
        EXPECT_EQ(whyNot, QStringLiteral("File access denied"));
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
} // namespace quantix
