#include "platform/gui/Process.h"

#include <QProcess>
#include <QStringList>

namespace quantix {

void StartCommandLine(const QString& commandLine) {
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty()) return;
    QProcess process;
    process.setProgram(arguments.takeFirst());
    process.setArguments(arguments);
    process.startDetached();
}

} // namespace quantix
