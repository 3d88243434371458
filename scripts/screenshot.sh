#!/usr/bin/env bash
# Saves a picture of the main window to docs/screenshot.png (or the file given as $1).
# Builds Quantix when needed, starts it under a virtual X server on the sample package
# docs/sample/Sample.qx copied into a temporary program folder (QUANTIX_PROGRAM_DIR), takes
# the picture and ends the program. BUILD_DIR chooses the build folder (default build/default).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build/default}
out=${1:-docs/screenshot.png}

bash scripts/deps.sh
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target quantix >/dev/null

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp docs/sample/Sample.qx "$work/"

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 800x420x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done

DISPLAY=":$display" QT_QPA_PLATFORM=xcb QUANTIX_PROGRAM_DIR="$work" "$build/bin/quantix" &
app_pid=$!
# Give it time to map and paint the window.
sleep 3
if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "Quantix ended before the picture was taken" >&2
    exit 1
fi

# Without a window manager the window has no frame; the black root around it is trimmed away.
mkdir -p "$(dirname "$out")"
DISPLAY=":$display" import -window root "$work/root.png"
convert "$work/root.png" -trim +repage "$out"
echo "wrote $out"
