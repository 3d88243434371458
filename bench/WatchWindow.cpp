// The outside observer of the start-up measurement (startup.py): an ordinary X client that
// starts a program and watches the server for that program's first top-level window, as a
// window manager or any other client could. Nothing in the program under watch helps.
//
//   bench_watch_window [--timeout SECONDS] PROGRAM [ARGUMENTS...]
//
// Prints pid=, then mapped_ns= and shown_ns= (nanoseconds since just before the program was
// started), then waits for a line (or the end) on standard input, closes the window as a window
// manager's close button does (WM_DELETE_WINDOW) and prints status= and maxrss_kb= once the
// program has ended. Exits 0 only when the program showed its window and ended with status 0.
//
// "Shown" is the first moment at which a top-level window whose _NET_WM_PID is the program's
// is mapped and viewable and the drawing the server has received for it since it was created
// covers the whole window (DAMAGE extension, bounding box). That is the most an observer sees
// of "painted" without reading pixels, and it is the same test for every program.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long long nanosecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_watch_window: %s\n", what);
    std::exit(2);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) fail("cannot intern an atom");
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

// Whether a window's list of 32-bit values under `property` holds `value`.
bool propertyHolds(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                   uint32_t value) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 64), nullptr);
    if (!reply) return false;
    bool found = false;
    if (reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < n && !found; ++i)
            found = values[i] == value;
    }
    std::free(reply);
    return found;
}

bool viewable(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!reply) return false;
    const bool result = reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return result;
}

struct Watched {
    bool ours = false; // mapped, viewable, and of the program started
};

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    int timeoutSeconds = 60;
    if (argc > 2 && std::strcmp(argv[1], "--timeout") == 0) {
        timeoutSeconds = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--timeout SECONDS] PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) fail("cannot open the display");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) fail("the X server has no DAMAGE extension");
    std::free(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t netWmPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t wmProtocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t wmDeleteWindow = atom(c, "WM_DELETE_WINDOW");

    // Told of every top-level window that is created, configured, mapped or destroyed.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the selection is in force before the program starts.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const Clock::time_point launched = Clock::now();
    const pid_t child = fork();
    if (child < 0) fail("cannot fork");
    if (child == 0) {
        close(xcb_get_file_descriptor(c));
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "bench_watch_window: cannot start %s\n", argv[first]);
        _exit(127);
    }
    std::printf("pid=%d\n", static_cast<int>(child));
    std::fflush(stdout);

    std::map<xcb_window_t, Watched> windows;
    xcb_window_t shown = XCB_NONE;
    const auto deadline = launched + std::chrono::seconds(timeoutSeconds);
    const int fd = xcb_get_file_descriptor(c);
    while (shown == XCB_NONE) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) fail("the program ended before it showed");
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            fail("no window shown in time");
        }
        xcb_flush(c);
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 50);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (e->parent == root && !e->override_redirect) {
                    // From its creation on, so that no drawing is missed; the damage object
                    // goes with the window.
                    xcb_damage_create(c, xcb_generate_id(c), e->window,
                                      XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);
                    windows[e->window] = Watched{};
                }
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
                const auto it = windows.find(e->window);
                if (it != windows.end() && !e->override_redirect) {
                    const long long at = nanosecondsSince(launched);
                    if (propertyHolds(c, e->window, netWmPid, XCB_ATOM_CARDINAL,
                                      static_cast<uint32_t>(child)) &&
                        viewable(c, e->window)) {
                        it->second.ours = true;
                        std::printf("mapped_ns=%lld\n", at);
                    }
                }
            } else if (type == XCB_DESTROY_NOTIFY) {
                windows.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                const auto it = windows.find(e->drawable);
                // The area is the bounding box of all drawing since the damage was created.
                if (it != windows.end() && it->second.ours && e->area.x <= 0 && e->area.y <= 0 &&
                    e->area.x + e->area.width >= e->geometry.width &&
                    e->area.y + e->area.height >= e->geometry.height) {
                    std::printf("shown_ns=%lld\n", nanosecondsSince(launched));
                    shown = e->drawable;
                }
            }
            // Errors (a window gone before its damage object was made) need nothing.
            std::free(event);
            if (shown != XCB_NONE) break;
        }
        if (xcb_connection_has_error(c)) fail("the display connection broke");
    }
    std::fflush(stdout);

    // Whoever started the observer may look at the program first (startup.py has callgrind
    // write its counts here).
    char line[64];
    (void)!std::fgets(line, sizeof line, stdin);

    if (!propertyHolds(c, shown, wmProtocols, XCB_ATOM_ATOM, wmDeleteWindow)) {
        kill(child, SIGKILL);
        fail("the window takes no WM_DELETE_WINDOW");
    }
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = shown;
    close.type = wmProtocols;
    close.data.data32[0] = wmDeleteWindow;
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, shown, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
    xcb_flush(c);

    const auto closeDeadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, WNOHANG, &usage) != child) {
        if (Clock::now() > closeDeadline) {
            kill(child, SIGKILL);
            fail("the program did not end after its window was closed");
        }
        // The events of the ending windows are not wanted.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c))
            std::free(event);
        usleep(1000);
    }
    xcb_disconnect(c);
    if (WIFEXITED(status))
        std::printf("status=%d\n", WEXITSTATUS(status));
    else
        std::printf("status=signal %d\n", WTERMSIG(status));
    std::printf("maxrss_kb=%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
