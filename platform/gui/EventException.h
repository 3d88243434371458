#pragma once

#include <exception>
#include <utility>

namespace quantix {

// Qt is built without exception support, so an exception unwinding through its event delivery
// skips Qt's own clean-ups (guards, scope counters). A handler that may throw can therefore
// catch what it throws, park it here and return at once; TApplication::notify rethrows it once
// Qt's frames are behind it and shows it as any other handler error. The first one parked wins.
inline std::exception_ptr& pendingEventException() {
    static std::exception_ptr pending;
    return pending;
}

inline void deferEventException(std::exception_ptr e) {
    if (!pendingEventException()) pendingEventException() = std::move(e);
}

inline std::exception_ptr takeEventException() {
    return std::exchange(pendingEventException(), nullptr);
}

// Runs a handler (an event override's body, a slot) and parks whatever it throws.
template <class Handler> void guardEventHandler(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        deferEventException(std::current_exception());
    }
}

} // namespace quantix
