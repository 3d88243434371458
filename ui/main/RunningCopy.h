#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace quantix {

// The copy that holds a folder's lock listens on a local socket named after the folder; a
// second start on that folder asks it to come to the front instead of opening a window of its
// own. The lock file stays the guard against two writers; the socket only finds the first copy.
class RunningCopy : public QObject {
    Q_OBJECT
public:
    // The socket's name for a program folder: the same for every spelling of the folder.
    static QString SocketName(const QString& programDir);

    // Asks the copy running on `programDir` to come to the front; true once it has answered.
    static bool AskToComeForward(const QString& programDir, int timeoutMs = 3000);

    // Listens for later starts on `programDir`; call only while holding the folder's lock.
    explicit RunningCopy(const QString& programDir, QObject* parent = nullptr);
    ~RunningCopy() override;

signals:
    // A later start wants this copy's window in front.
    void comeForward();

private:
    void answer();

    QLocalServer* m_server = nullptr;
};

// Brings a window to the front, restored if it was minimised.
void bringToFront(QWidget* window);

} // namespace quantix
