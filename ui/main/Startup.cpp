#include "ui/main/Startup.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/gui/Translations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>

namespace quantix {

namespace {

QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

const QString kLockName = QStringLiteral("Quantix.lock");
// The desktop entry an installation puts beside bin/, by the component's name; the older name
// still marks an installation made before the entry was renamed.
const QString kDesktopEntries[] = {QStringLiteral("share/applications/io.github.quantix.Quantix.desktop"),
                                   QStringLiteral("share/applications/quantix.desktop")};

// Why a lock file cannot be made: writes a file of the same kind beside `path`, through the
// core's file layer (which names any folder on Windows too), and names the first failure. The
// probe is never committed, so nothing of it stays.
QString creationFailure(const QString& path) {
    try {
        TWholeFileWriter probe(path.toStdString());
        static const char kProbe[] = "0\nQuantix\nlocalhost\n";
        probe.Write(kProbe, sizeof kProbe - 1);
    } catch (const EFileSystemError& e) {
        return CoreMessage(e.what());
    }
    return CoreMessage(FileErrorText(EIO)); // failed for the lock, not for us: no better reason
}

} // namespace

bool IsInstalledCopy(const QString& executableDir) {
    const QDir bin(executableDir);
    if (bin.dirName() != QLatin1String("bin")) return false;
    for (const QString& entry : kDesktopEntries)
        if (QFileInfo(bin.absoluteFilePath(QStringLiteral("../") + entry)).isFile()) return true;
    return false;
}

bool CanWriteIn(const QString& dir) {
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
    QTemporaryFile probe(withSlash(dir) + QStringLiteral(".quantix-write-test-XXXXXX"));
    return probe.open();
}

QString ChooseProgramDir(const QString& executableDir, const QString& dataDir) {
    if (!IsInstalledCopy(executableDir) && CanWriteIn(executableDir))
        return withSlash(executableDir);
    if (dataDir.isEmpty() || !QDir().mkpath(dataDir) || !CanWriteIn(dataDir)) return QString();
    return withSlash(dataDir);
}

std::unique_ptr<QLockFile> LockProgramDir(const QString& dir, QString* whyNot) {
    if (whyNot) whyNot->clear();
    const QString path = withSlash(dir) + kLockName;
    auto lock = std::make_unique<QLockFile>(path);
    // A lock left by a copy that crashed names a process that is gone; QLockFile takes it over
    // then. Its age alone never makes it stale.
    lock->setStaleLockTime(0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (lock->tryLock(0)) return lock;
        if (lock->error() != QLockFile::LockFailedError) break;
        // We never make a link; one in the lock's place is no copy of ours.
        if (QFileInfo(path).isSymLink()) {
            QFile::remove(path);
            continue;
        }
        qint64 pid = 0;
        QString host;
        QString app;
        if (lock->getLockInfo(&pid, &host, &app)) return nullptr; // a live owner
        // Empty or unreadable: what a crash while writing it leaves, or a copy that has just
        // created it and is writing it now. Give the latter a moment before taking it over.
        QThread::msleep(50);
        if (lock->getLockInfo(&pid, &host, &app)) return nullptr;
        lock->removeStaleLockFile();
    }
    if (whyNot) *whyNot = creationFailure(path);
    return nullptr;
}

std::string ModelPath(const QString& dir) {
    // UTF-8 on every system: the core's file layer widens it for Windows' calls, where the
    // 8-bit code page could not name a folder such as "Квант".
    return withSlash(dir).toStdString();
}

} // namespace quantix
