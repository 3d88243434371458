#include "ui/main/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>

namespace quantix {

namespace {

QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

} // namespace

bool CanWriteIn(const QString& dir) {
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
    QTemporaryFile probe(withSlash(dir) + QStringLiteral(".quantix-write-test-XXXXXX"));
    return probe.open();
}

QString ChooseProgramDir(const QString& executableDir, const QString& dataDir) {
    if (CanWriteIn(executableDir)) return withSlash(executableDir);
    if (dataDir.isEmpty() || !QDir().mkpath(dataDir) || !CanWriteIn(dataDir)) return QString();
    return withSlash(dataDir);
}

std::unique_ptr<QLockFile> LockProgramDir(const QString& dir) {
    auto lock = std::make_unique<QLockFile>(withSlash(dir) + QStringLiteral("Quantix.lock"));
    // A lock left by a copy that crashed names a process that is gone; QLockFile takes it over
    // then. Its age alone never makes it stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

std::string ModelPath(const QString& dir) {
    return QFile::encodeName(withSlash(dir)).toStdString();
}

} // namespace quantix
