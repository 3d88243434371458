#include "platform/gui/EndRequests.h"

#include "platform/gui/ConnectGuarded.h"

#include <QSocketNotifier>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace quantix {

#ifndef _WIN32

namespace {

int g_requestPipe[2] = {-1, -1};

extern "C" void onEndSignal(int signalNumber) {
    // Async-signal-safe only: one byte into the pipe, errno kept for the code we interrupted.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_requestPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

EndRequests::EndRequests(QObject* parent) : QObject(parent) {
    if (g_requestPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_requestPipe) != 0) return;
        // A full pipe drops a byte instead of blocking the handler; one byte is enough.
        for (const int fd : g_requestPipe)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(g_requestPipe[0], QSocketNotifier::Read, this);
    connectGuarded(m_notifier, &QSocketNotifier::activated, this, &EndRequests::readRequests);

    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

EndRequests::~EndRequests() = default;

void EndRequests::readRequests() {
    char bytes[64];
    bool any = false;
    while (::read(g_requestPipe[0], bytes, sizeof bytes) > 0)
        any = true;
    if (any) emit endRequested();
}

#else

// A Windows GUI program is ended through its windows (WM_CLOSE, WM_ENDSESSION), which Qt
// turns into close events and session-management requests; there are no such signals.
EndRequests::EndRequests(QObject* parent) : QObject(parent) {}
EndRequests::~EndRequests() = default;
void EndRequests::readRequests() {}

#endif

} // namespace quantix
