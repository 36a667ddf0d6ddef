#!/usr/bin/env bash
# Runs every suite again (Linux, sanitizers, Windows under Wine) as an ordinary user without
# root's powers and with no locale, as a newcomer's login shell has them, in the build folders
# of an earlier full ./scripts/test.sh, building nothing. Run as root (.ci/run does, after
# the full run). The user, its home, and the folders' owner and permissions changed for it
# are undone afterwards, whatever the outcome.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    echo "test-as-user.sh makes a user for the run: run it as root" >&2
    exit 2
fi

start=$SECONDS
user=plinmark-ci-$$
folders=()            # the build folders, which the user owns for the run
owners=()             # their owners, given back afterwards
opened=()             # folders on the way that got search permission for others
account_files=(passwd group shadow gshadow subuid subgid)
saved=$(mktemp -d)    # the account files and their "-" backups as they were
home=$(mktemp -d)     # the user's home, with its run-time folder
uid=
prefixes=()           # the build folders' Wine prefixes
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# The user's processes, by their /proc entries (pgrep is not in a minimal Debian).
user_processes() {
    local entry
    for entry in /proc/[0-9]*; do
        if [ "$(stat -c %u "$entry" 2>/dev/null)" = "$uid" ]; then
            echo "${entry#/proc/}"
        fi
    done
}

undo() {
    local status=$? i file pids
    set +e
    if [ -n "$uid" ]; then
        # Wine's server outlives the suites by a few seconds; whatever is left after 20 is
        # ended.
        for i in $(seq 20); do
            mapfile -t pids < <(user_processes)
            ((${#pids[@]})) || break
            if [ "$i" -eq 15 ]; then kill -KILL "${pids[@]}" 2>/dev/null; fi
            sleep 1
        done
        # Root's server folders again, not the user's, which go below.
        for i in "${!prefixes[@]}"; do
            rm -f "${prefixes[$i]}/wineserver"
            if [ -f "$saved/wineserver.$i" ]; then
                mv "$saved/wineserver.$i" "${prefixes[$i]}/wineserver"
            fi
        done
        # The build folders go back to their owners first: the clone may lie in a
        # temporary folder itself.
        for i in "${!owners[@]}"; do
            chown -R "${owners[$i]}" "${folders[$i]}"
        done
        userdel "$user"
        # What the user left in the temporary folders: Wine's server folder, a test's
        # scratch folder, a run cut short.
        find /tmp /var/tmp /dev/shm -xdev -mindepth 1 -user "$uid" -prune -exec rm -rf {} +
    fi
    # useradd and userdel leave the user in the backups (passwd- and so on): where the file
    # is as it was, so is its backup.
    for file in "${account_files[@]}"; do
        if cmp -s "/etc/$file" "$saved/$file"; then
            if [ -f "$saved/$file-" ]; then
                cp -p "$saved/$file-" "/etc/$file-"
            else
                rm -f "/etc/$file-"
            fi
        fi
    done
    for file in "${opened[@]}"; do
        chmod o-x "$file"
    done
    rm -rf "$home" "$saved"
    if [ "$status" -eq 0 ]; then
        echo "The suites passed as an ordinary user in $((SECONDS - start)) s."
    fi
    exit "$status"
}
trap undo EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

for file in */CTestTestfile.cmake; do
    if [ -f "$file" ]; then folders+=("${file%/*}"); fi
done
if ((${#folders[@]} == 0)); then
    echo "test-as-user.sh: no build folder here; run ./scripts/test.sh first" >&2
    exit 2
fi

# The ordinary-user passes of two clones run one after the other: each opens and closes the
# folders on the way to Qt for Windows, which they share.
qt_windows=$(./scripts/build-qt-windows.sh --prefix)
exec 8<"$qt_windows"
if ! flock -n 8; then
    echo "Waiting for another clone's ordinary-user pass to end." >&2
    flock 8
fi

for file in "${account_files[@]}"; do
    cp -p "/etc/$file" "/etc/$file-" "$saved/" 2>/dev/null || true
done
useradd --no-create-home --no-log-init --home-dir "$home" --shell /bin/sh "$user"
uid=$(id -u "$user")
mkdir -m 700 "$home/run"
chown -R "$user:$(id -g "$user")" "$home"

# The user reads the checkout and Qt for Windows (which may lie under root's home) and owns
# the build folders, where the suites write and Wine keeps its prefix.
for path in "$PWD" "$qt_windows"; do
    while [ "$path" != / ]; do
        if [ $((0$(stat -c %a "$path") & 1)) -eq 0 ]; then
            chmod o+x "$path"
            opened+=("$path")
        fi
        path=$(dirname "$path")
    done
done
# Debian's Wine names its server's folder (under /tmp, its owner's only) in a file of the
# prefix, "wineserver". Root's from the first pass would keep the user's Wine out, so once
# root's servers have ended that file is put aside until the end. The user's Wine server
# then writes its own, once for each prefix before the suites start, since Wine programs
# that start together would race to write it.
while IFS= read -r -d '' file; do
    prefixes+=("${file%/*}")
done < <(find "${folders[@]/#/$PWD/}" -name system.reg -print0)
for i in "${!prefixes[@]}"; do
    if [ -f "${prefixes[$i]}/wineserver" ]; then
        WINEPREFIX=${prefixes[$i]} "$wineserver" -w || true
        mv "${prefixes[$i]}/wineserver" "$saved/wineserver.$i"
    fi
done

for i in "${!folders[@]}"; do
    owners[i]=$(stat -c %u:%g "${folders[$i]}")
    chown -R "$user:$(id -g "$user")" "${folders[$i]}"
done

# A login shell's environment without a locale, as the user, without root's powers.
as_user() {
    setpriv --reuid="$uid" --regid="$(id -g "$user")" --init-groups \
        env -i HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/sh \
        PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$home/run" "$@"
}
for file in "${prefixes[@]}"; do
    as_user WINEPREFIX="$file" WINEDEBUG=-all "$wineserver"
done

echo "Every suite again as $user: no root, no LANG, no LC_ALL."
as_user ./scripts/test.sh --suites-only
