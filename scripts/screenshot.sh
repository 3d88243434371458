#!/usr/bin/env bash
# Saves a picture of the main window to docs/screenshot.png (or the file given last).
# With a language first (scripts/screenshot.sh de [FILE]) the window speaks it, as under a
# desktop set to that language, and the picture goes to docs/screenshot-<language>.png.
# With "windows" first the picture is of the Windows program under Wine, started from the
# portable zip of scripts/windows-package.sh unpacked into an empty folder with the sample
# package beside it, and goes to docs/screenshot-windows.png.
# "2x" draws the window at twice the size (QT_SCALE_FACTOR=2, as on a high-density screen);
# "hover" rests the mouse on a category name that the list cuts, so that its tool tip shows
# the whole name (xdotool). Either adds its word to the picture's name:
# scripts/screenshot.sh 2x hover writes docs/screenshot-2x-hover.png.
# Builds Quantix through the configure preset PRESET (default "default", so the build folder is
# the one ./run.sh and ./test.sh use), starts it under a virtual X server on the sample package
# docs/sample/Sample.qx copied into a temporary program folder (QUANTIX_PROGRAM_DIR), takes the
# picture once the window is painted and ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${PRESET:-default}
language=
windows=
scale=1
hover=
while [ $# -gt 0 ]; do
    case $1 in
    de | fr | en) language=$1 ;;
    windows) windows=1 ;;
    2x) scale=2 ;;
    hover) hover=1 ;;
    *) break ;;
    esac
    shift
done
name=docs/screenshot
if [ -n "$windows" ]; then
    name=$name-windows
elif [ -n "$language" ]; then
    name=$name-$language
fi
[ "$scale" = 2 ] && name=$name-2x
[ -n "$hover" ] && name=$name-hover
out=${1:-$name.png}
# The desktop's language and regional settings (a German desktop writes a decimal comma).
language_env=()
case $language in
de) language_env=(LANGUAGE=de LC_ALL=de_DE.UTF-8) ;;
fr) language_env=(LANGUAGE=fr LC_ALL=fr_FR.UTF-8) ;;
en) language_env=(LANGUAGE=en LC_ALL=en_US.UTF-8) ;;
esac

bash scripts/deps.sh
if [ -z "$windows" ]; then
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target quantix >/dev/null
    program=build/$preset/bin/quantix
else
    zip=$(bash scripts/windows-package.sh | tail -n 1)
fi

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    # Quantix ends on SIGTERM as on closing its window: it saves the package and removes its
    # lock, so its folder is removed only once it has gone.
    if [ -n "$windows" ]; then
        # The prefix's server ends the program and everything else Wine started.
        wineserver -k 2>/dev/null || true
    fi
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        { wait "$app_pid"; } 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "$windows" ]; then
    cp docs/sample/Sample.qx "$work/"
else
    # A prefix of the picture's own, with Wine's Tahoma and MS Sans Serif in its font folder.
    export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    wineboot --init >/dev/null 2>&1
    wineserver -w
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    (cd "$work" && unzip -q "$zip")
    program_dir=$(find "$work" -maxdepth 1 -name 'Quantix-*-win64')
    cp docs/sample/Sample.qx "$program_dir/"
fi

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 $((800 * scale))x$((420 * scale))x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done

if [ -z "$windows" ]; then
    env "${language_env[@]}" DISPLAY=":$display" QT_QPA_PLATFORM=xcb QUANTIX_PROGRAM_DIR="$work" \
        QT_SCALE_FACTOR="$scale" "$program" &
else
    # Ended by the prefix's server at the end; the shell's report of that goes nowhere.
    { DISPLAY=":$display" wine "$program_dir/quantix.exe" >/dev/null 2>&1; } 2>/dev/null &
fi
app_pid=$!

# Without a window manager the window has no frame; the black root around it is trimmed away.
# The window counts as painted once the trimmed picture is larger than a stray pixel and two
# grabs in a row are the same (the first paint may still be followed by the table's fill).
grab() {
    DISPLAY=":$display" import -window root "$work/root.png"
    convert "$work/root.png" -trim +repage "$work/window.png" 2>/dev/null
}
previous=
painted=
for _ in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        echo "Quantix ended before the picture was taken" >&2
        exit 1
    fi
    grab
    size=$(identify -format '%w %h' "$work/window.png")
    current=$(identify -format '%#' "$work/window.png")
    if [ "${size% *}" -gt 100 ] && [ "${size#* }" -gt 100 ] && [ "$current" = "$previous" ]; then
        painted=1
        break
    fi
    previous=$current
    sleep 0.2
done
if [ -z "$painted" ]; then
    echo "the Quantix window was not painted within 20 seconds" >&2
    exit 1
fi

if [ -n "$hover" ]; then
    # The eighth entry of the sample's category list, "Pressure (Stress)", which the list cuts
    # in its middle: list top 49, rows of 13 pixels, in the window's own pixels.
    # Tool tips show in the active window only; without a window manager the window becomes
    # active when it gets the keyboard focus.
    window=$(DISPLAY=":$display" xdotool search --onlyvisible --name '^Quantix$' | head -n 1)
    DISPLAY=":$display" xdotool windowfocus --sync "$window"
    DISPLAY=":$display" xdotool mousemove --window "$window" $((30 * scale)) $(((49 + 7 * 13 + 7) * scale))
    # A move inside the window, once it knows the mouse is there, starts the tool tip's wait.
    sleep 0.3
    DISPLAY=":$display" xdotool mousemove_relative 1 0
    # The tool tip shows after the mouse has rested a while: the picture changes, then stays.
    grab
    still=$(identify -format '%#' "$work/window.png")
    previous=$still
    shown=
    for _ in $(seq 50); do
        sleep 0.2
        grab
        current=$(identify -format '%#' "$work/window.png")
        if [ "$current" != "$still" ] && [ "$current" = "$previous" ]; then
            shown=1
            break
        fi
        previous=$current
    done
    if [ -z "$shown" ]; then
        echo "no tool tip showed within 10 seconds" >&2
        exit 1
    fi
fi

mkdir -p "$(dirname "$out")"
cp "$work/window.png" "$out"
echo "wrote $out"
