#include "platform/Process.h"

#include <QProcess>
#include <QStringList>

namespace quantix {

void StartCommandLine(const QString& commandLine) {
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty()) return;
    const QString program = arguments.takeFirst();
    QProcess::startDetached(program, arguments);
}

} // namespace quantix
