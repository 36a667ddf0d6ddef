#!/usr/bin/env bash
# Installs the Windows program into an empty folder and uses it there as a person would,
# under Wine on a virtual X display: converts a typed point, opens Parameters and closes it
# with Enter, then quits through Thanks. Fails unless every step shows what it should and
# the program ends with exit code 0.
#   drive_program.sh BUILD_DIR WORK_DIR WINE_RUN WINE PREFIX
# WINE_RUN is cmake/wine-run.sh, used here only to make Wine's prefix.
set -euo pipefail
build=$1
work=$2
wine_run=$3
wine=$4
prefix=$5

if [ -z "${PLINMARK_DRIVING:-}" ]; then
    for tool in xvfb-run xdotool xclip; do
        command -v "$tool" >/dev/null || {
            echo "$tool is missing: ./scripts/install-deps.sh test installs it" >&2
            exit 1
        }
    done
    rm -rf "$work"
    mkdir -p "$work"
    # The folder holds what cmake --install lays out and nothing else: no Qt, no MinGW
    # folder is on Wine's search path here.
    cmake --install "$build" --prefix "$work/folder" --strip >"$work/install.log"
    "$wine_run" "$wine" "$prefix"
    PLINMARK_DRIVING=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Typed text is drawn through FreeType under Wine; what is shipped keeps Windows' own font
# engine. Wine hands WINEQT_* variables to the program as QT_*.
export WINEQT_QPA_PLATFORM=windows:fontengine=freetype

step() { echo "-- $*"; }
fail() {
    echo "FAILED: $*" >&2
    import -window root "$work/failure.png" 2>/dev/null && echo "screenshot: $work/failure.png" >&2
    exit 1
}

# Runs a command until it succeeds, for up to LIMIT seconds: every wait here is a wait for
# what the step should bring about, never a pause of a set length.
#   within LIMIT COMMAND [ARGUMENT...]
within() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# The visible window with this exact title; none, or one that is gone.
window_named() { xdotool search --onlyvisible --limit 1 --name "^$1\$" 2>/dev/null; }
no_window_named() { ! window_named "$1" >/dev/null; }

# Without a window manager, keys go to the window under the pointer: the pointer is put on
# the window first. Places are those of the window's design, from its top left corner. Keys
# and clicks wait in the program's queue behind the showing of a visible window, so they are
# sent without a pause; what they bring about is waited for.
point_at() { xdotool mousemove --window "$1" "$2" "$3"; }
click_at() { point_at "$@" && xdotool click 1; }
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 60 "$1"; }

# One look at a field through the clipboard: a click in it, select all, copy. Succeeds when
# the field holds TEXT; the last text copied is left in $seen. An empty field copies nothing,
# and the look ends after about 3 s.
#   field_holds WINDOW X Y TEXT
field_holds() {
    printf '' | xclip -selection clipboard >/dev/null 2>&1
    click_at "$1" "$2" "$3"
    keys ctrl+a ctrl+c
    local text
    for _ in $(seq 30); do
        text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null) || true
        if [ -n "$text" ]; then
            seen=$text
            [ "$text" = "$4" ]
            return
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to 30 s for a result field to hold TEXT, and fails with what it held otherwise.
#   expect_field NAME WINDOW X Y TEXT
expect_field() {
    seen=""
    within 30 field_holds "${@:2}" || fail "$1 is \"$seen\" after 30 s, not $5"
    echo "$1: $seen"
}

step "start $work/folder/plinmark.exe"
(cd "$work/folder" && exec "$wine" ./plinmark.exe) >"$work/program.log" 2>&1 &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

main=$(within 60 window_named "Plinmark v[0-9.]*") || fail "the main window did not open"
point_at "$main" 440 20

step "Geodetic to Wis TM, Manual Entry, 44.30 and 89.30"
# The From system has the focus; the To system is next in the keyboard order, then the
# units, the To side's Parameters button and the mode.
keys Tab w Tab Tab Tab m Tab
type_text 44.30
keys Tab
type_text 89.30
keys Tab alt+c

expect_field North "$main" 477 200 "447,530.7447 m"
expect_field East "$main" 477 225 "559,748.8847 m"
import -window root "$work/converted.png"

step "To Parameters (Wis TM), closed with Enter"
click_at "$main" 510 97
parameters=$(within 60 window_named "To Parameters") || fail "the Parameters window did not open"
point_at "$parameters" 20 20
keys Return
within 30 no_window_named "To Parameters" || fail "Enter did not close the Parameters window"

step "Quit, then OK in Thanks"
point_at "$main" 440 20
keys alt+q
thanks=$(within 60 window_named "Thanks!") || fail "Quit did not open the Thanks window"
point_at "$thanks" 20 20
keys Return
program_ended() { ! kill -0 "$program" 2>/dev/null; }
within 30 program_ended || fail "the program did not end after OK in Thanks"
status=0
wait "$program" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "The installed program converted the point, showed Parameters and quit with exit code 0."
