/*
 * Finds out whether a display server answers by connecting to its local socket and closing the
 * connection at once. MissingDisplay goes through the platform list and runs the X or Wayland
 * check that fits each name. The first choice that passes ends the search with an empty result; if
 * none does, the first problem found is returned. On Windows the result is always empty.
 */
#include "platform/gui/Display.h"

#include <cstdlib>

#ifndef _WIN32
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace quantix {

#ifdef _WIN32

std::string MissingDisplay(const std::string&, const std::string&) {
    return {};
}

#else

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool canConnect(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name begins with a zero byte, which the zeroed address already holds, so the
    // name is copied one place further on.
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The length counts just the bytes used: in an abstract name trailing zeros are significant
    // and would name a different socket.
    const socklen_t length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return ok;
}

// An X display: ":N", ":N.S" or "unix:N" is a local socket, which is tried; a display on
// another host is left to the toolkit.
std::string x11Problem(const std::string& chosen) {
    const std::string display = chosen.empty() ? environment("DISPLAY") : chosen;
    if (display.empty()) return "DISPLAY is not set";
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return "DISPLAY " + display + " names no display";
    const std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return {};
    std::string number = display.substr(colon + 1);
    // The screen number is cut off: ":10.1" gives "10" and the socket /tmp/.X11-unix/X10.
    number = number.substr(0, number.find('.'));
    const std::string socket = "/tmp/.X11-unix/X" + number;
    if (canConnect(socket, false) || canConnect(socket, true)) return {};
    return "the X display " + display + " does not answer";
}

std::string waylandProblem() {
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    // A relative name lies in the runtime directory: "wayland-0" with /run/user/1000 gives
    // /run/user/1000/wayland-0.
    if (name.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) return "XDG_RUNTIME_DIR is not set";
        name = runtime + '/' + name;
    }
    if (canConnect(name, false)) return {};
    return "no Wayland display at " + name;
}

} // namespace

std::string MissingDisplay(const std::string& platform, const std::string& x11Display) {
    // A list "a;b" tries each in turn; options follow a ':'.
    std::string problem;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = platform.find(';', start);
        std::string name = platform.substr(start, end - start);
        name = name.substr(0, name.find(':'));
        std::string found;
        if (name.empty()) {
            found = x11Problem(x11Display);
            // With no platform named, either server will do; if both fail, the X problem is the
            // one reported.
            if (!found.empty() && waylandProblem().empty()) found.clear();
        } else if (name == "xcb") {
            found = x11Problem(x11Display);
        } else if (name.starts_with("wayland")) {
            found = waylandProblem();
        } else {
            return {}; // offscreen, minimal, framebuffer and the like need no display server
        }
        if (found.empty()) return {};
        // "wayland;xcb" with neither answering reports the Wayland problem, the first choice's.
        if (problem.empty()) problem = found;
        if (end == std::string::npos) return problem;
        start = end + 1;
    }
}

#endif

} // namespace quantix
