#!/usr/bin/env bash
# run-with-atspi.sh PROGRAM [ARGUMENTS...]
# Runs a GUI test program as a desktop with a screen reader runs the program: on an X server
# (Xvfb) with a session bus and an AT-SPI accessibility bus, all private to this run and ended
# with it. Qt sends accessibility events only while such a bus is there, whether or not a
# screen reader listens; nothing of the user's own display or buses is used.
# Needs Xvfb, dbus-daemon and at-spi2-core (scripts/deps.sh).
set -euo pipefail

if [ "${1-}" = --on-bus ]; then
    # Second stage, inside the private session bus.
    shift
    launcher=$1
    shift
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    launcher_pid=$!
    status=0
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
    exit "$status"
fi

missing() {
    echo "run-with-atspi.sh: $1 is missing; install $2 (scripts/deps.sh)" >&2
    exit 1
}
command -v Xvfb >/dev/null || missing Xvfb xvfb
command -v dbus-run-session >/dev/null || missing dbus-run-session dbus-daemon
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    if [ -x "$candidate" ]; then
        launcher=$candidate
        break
    fi
done
[ -n "$launcher" ] || missing at-spi-bus-launcher at-spi2-core

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and writes its number once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! read -r display <"$work/display"; then
    cat "$work/xvfb.log" >&2
    exit 1
fi

status=0
env -u AT_SPI_BUS_ADDRESS -u WAYLAND_DISPLAY DISPLAY=":$display" \
    dbus-run-session -- "$0" --on-bus "$launcher" "$@" || status=$?
exit "$status"
