#!/bin/sh
# Runs a Windows program without a display under Wine, in its own prefix:
#   wine-run.sh WINE PREFIX [NAME=VALUE | NAME+=VALUE]... PROGRAM [ARGUMENT...]
# NAME=VALUE sets a variable for the program; NAME+=VALUE adds VALUE to it with a ";"
# between, as Wine's search path WINEPATH takes its folders.
# A missing prefix is made on first use (Wine's first start takes a while), under a lock since
# several tests may start at once; without PROGRAM the script only makes it.
set -eu
wine=$1
prefix=$2
shift 2
while [ $# -gt 0 ]; do
    case $1 in
    [A-Z_]*+=*)
        name=${1%%+=*}
        eval "old=\${$name:-}"
        export "$name=${old:+$old;}${1#*+=}"
        ;;
    [A-Z_]*=*) export "${1?}" ;;
    *) break ;;
    esac
    shift
done

# Wine takes the encoding of Unix file names from the locale, so without a UTF-8 one no name
# outside ASCII reaches its file. A login shell on a fresh Debian sets no LANG, and a locale
# that is named but not installed is "C" too; C.UTF-8 is always there.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LC_ALL=C.UTF-8
fi

export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko, whose install prompts would stop a fresh prefix, and no menu builder,
# which would write menu entries and file types into the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# No window system, whatever the calling shell has: the test suites and the batch driver
# need none, and the widget suites draw on Qt's offscreen platform.
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$prefix/.initialised" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/.initialised" ]; then
            if ! "$wine" wineboot --init >"$prefix.log" 2>&1; then
                echo "Wine could not make its prefix $prefix:" >&2
                cat "$prefix.log" >&2
                exit 1
            fi
            # Wait until the server has written the prefix out and ended.
            wineserver=$(dirname "$wine")/wineserver64
            [ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver
            "$wineserver" --wait || true
            touch "$prefix/.initialised"
        fi
    ) 9>"$prefix.lock"
fi

if [ $# -eq 0 ]; then
    exit 0
fi

# Wine's server and services outlive the program by a few seconds and would hold on to its
# output, and a test runner waits for every holder of a pipe. So output to a pipe goes
# through a file, passed on once the program has ended; a file or a terminal is the
# program's own, as it would be without Wine.
out=
err=
trap 'rm -f ${out:+"$out"} ${err:+"$err"}' EXIT
if [ -p /dev/stdout ]; then
    out=$(mktemp)
    exec 3>"$out"
else
    exec 3>&1
fi
if [ -p /dev/stderr ]; then
    err=$(mktemp)
    exec 4>"$err"
else
    exec 4>&2
fi
status=0
"$wine" "$@" >&3 2>&4 3>&- 4>&- || status=$?
exec 3>&- 4>&-
if [ -n "$out" ]; then cat "$out"; fi
if [ -n "$err" ]; then cat "$err" >&2; fi
exit "$status"
