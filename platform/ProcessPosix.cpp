/*
 * Starts detached programs and steers Qt's choice of thread dispatcher through an environment
 * variable. g_setThreadDispatchers links the two: it is true only when this process set the
 * variable itself, and StartCommandLine() then removes it from the child's environment.
 */
#include "platform/Process.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace quantix {

namespace {

constexpr char kNoThreadedGlib[] = "QT_NO_THREADED_GLIB";
bool g_setThreadDispatchers = false;

} // namespace

void StartCommandLine(const QString& commandLine) {
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty()) return;
    QProcess process;
    process.setProgram(arguments.takeFirst());
    process.setArguments(arguments);
    // A variable that was already set leaves the flag false, and the child inherits it.
    if (g_setThreadDispatchers) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QLatin1String(kNoThreadedGlib));
        process.setProcessEnvironment(environment);
    }
    process.startDetached();
}

bool UseLightThreadDispatchers() {
    if (g_setThreadDispatchers || qEnvironmentVariableIsSet(kNoThreadedGlib))
        return g_setThreadDispatchers;
    qputenv(kNoThreadedGlib, "1");
    g_setThreadDispatchers = true;
    return true;
}

} // namespace quantix
