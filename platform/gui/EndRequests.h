#pragma once

#include <QObject>

class QSocketNotifier;

namespace quantix {

// Turns the operating system's requests to end the program (SIGTERM from a logout, a shutdown
// or a service manager, SIGINT from Ctrl+C in the terminal, SIGHUP when the terminal closes)
// into the signal `endRequested` on the GUI thread, so the program ends as if its main window
// were closed and saves what the user did. The handler only writes one byte to a pipe that the
// event loop watches; later requests while the program is ending are caught the same way and
// so never cut the exit save short. One instance per program; the handlers stay installed
// until the process ends.
class EndRequests : public QObject {
    Q_OBJECT
public:
    explicit EndRequests(QObject* parent = nullptr);
    ~EndRequests() override;

signals:
    void endRequested();

private:
    void readRequests();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace quantix
