/*
 * Lets a later start on a program folder reach the copy already running there. Both derive the
 * same local socket name from the folder; the later start sends one request line and blocks for
 * the answer line, while the running copy replies from its event loop and emits comeForward.
 */
#include "ui/main/RunningCopy.h"

#include "platform/gui/ConnectGuarded.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace quantix {

namespace {

const QByteArray kRequest = "come forward\n";
const QByteArray kAnswer = "ok\n";

} // namespace

QString RunningCopy::SocketName(const QString& programDir) {
    QString path = QFileInfo(programDir).canonicalFilePath();
    // The canonical path is empty when the folder does not exist.
    if (path.isEmpty()) path = QDir(programDir).absolutePath();
    // A hash keeps the name short and free of separators whatever the folder is called.
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quantix-") + QString::fromLatin1(hash);
}

// The timeout bounds each wait separately: at 3000, connecting, writing and one read can together
// block for about 9 seconds.
bool RunningCopy::AskToComeForward(const QString& programDir, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(SocketName(programDir));
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    }
    return socket.readLine() == kAnswer;
}

RunningCopy::RunningCopy(const QString& programDir, QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
    const QString name = SocketName(programDir);
    // A socket file left by a copy that crashed; we hold the lock, so no live copy owns it.
    QLocalServer::removeServer(name);
    // Takes effect only if set before listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(name);
    connectGuarded(m_server, &QLocalServer::newConnection, this, &RunningCopy::answer);
}

RunningCopy::~RunningCopy() = default;

void RunningCopy::answer() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connectGuarded(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A partial line stays buffered until the next readyRead.
            if (!socket->canReadLine()) return;
            if (socket->readLine() != kRequest) {
                socket->disconnectFromServer();
                return;
            }
            socket->write(kAnswer);
            // Sends the answer before the comeForward handlers run, so slow ones don't use up the
            // asker's timeout.
            socket->flush();
            emit comeForward();
        });
    }
}

void bringToFront(QWidget* window) {
    if (!window) return;
    // Clears only the minimised bit, so a maximised window returns maximised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quantix
