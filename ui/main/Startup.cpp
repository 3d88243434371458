#include "ui/main/Startup.h"

#include "model/PackageLibrary.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/Translations.h"
#include "ui/main/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace quantix {

namespace {

QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

const char kLockName[] = "Quantix.lock";
// The desktop entry an installation puts beside bin/, by the component's name; the older name
// still marks an installation made before the entry was renamed.
const QString kDesktopEntries[] = {QStringLiteral("share/applications/io.github.quantix.Quantix.desktop"),
                                   QStringLiteral("share/applications/quantix.desktop")};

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

std::unique_ptr<TFolderLock> LockProgramDir(const QString& dir, QString* whyNot) {
    if (whyNot) whyNot->clear();
    try {
        return TFolderLock::TryTake(ModelPath(dir) + kLockName);
    } catch (const EFileSystemError& e) {
        if (whyNot) *whyNot = CoreMessage(e.what());
        return nullptr;
    }
}

std::string ModelPath(const QString& dir) {
    // UTF-8 on every system: the core's file layer widens it for Windows' calls, where the
    // 8-bit code page could not name a folder such as "Квант".
    return withSlash(dir).toStdString();
}

QString SaveFailureQuestion(const TSaveFailure& failure) {
    const QString reason = failure.reason.empty()
                               ? CoreMessage(failure.message)
                               : TranslateCoreMessage(QString::fromStdString(failure.reason));
    return QCoreApplication::translate(
               "quantix::Program",
               "The package \"%1\" could not be saved as %2:\n%3\n\nRetry, or discard the "
               "changes made to it?")
        .arg(fromAnsi(failure.caption),
             QDir::toNativeSeparators(QString::fromStdString(failure.fileName)),
             TApplication::ErrorText(reason));
}

} // namespace quantix
