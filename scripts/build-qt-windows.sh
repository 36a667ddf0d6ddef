#!/usr/bin/env bash
# Builds Qt for 64-bit Windows with MinGW-w64 from Debian's own qt6-base source package:
#   build-qt-windows.sh            builds it, unless it is already built, and prints its folder
#   build-qt-windows.sh --prefix   only prints the folder it is (or would be) installed in
# Only what the program and its tests use is built: Core, Gui, Widgets and Test, the
# qwindows platform plugin and the windowsvista style. The folder lies outside the clone,
# under PLINMARK_QT_WINDOWS_ROOT (default ~/.cache/plinmark), and its name carries the Qt
# version and the toolchain, so every clone on the machine reuses one build. The folder is
# moved into place whole, its .complete file inside: a folder without it is built again.
# The host's Qt tools (moc, uic, rcc) are used, so qt6-base-dev-tools must be the same
# version as the sources; ./scripts/install-deps.sh test installs both.
set -euo pipefail
trap 'echo "build-qt-windows.sh: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."

triple=x86_64-w64-mingw32
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
gcc_version=$(${triple}-g++-posix -dumpversion 2>/dev/null || true)
if [ -z "$qt_version" ] || [ -z "$gcc_version" ]; then
    echo "build-qt-windows.sh needs qt6-base-dev-tools and g++-mingw-w64-x86-64-posix:" \
        "./scripts/install-deps.sh test installs them" >&2
    exit 2
fi
upstream=${qt_version%%-*}  # 6.4.2+dfsg
upstream=${upstream#*:}
root=${PLINMARK_QT_WINDOWS_ROOT:-${HOME:-/root}/.cache/plinmark}
prefix="$root/qt-${upstream%%+*}-mingw-w64-${triple%%-*}-posix-gcc${gcc_version%%[.-]*}"

if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Only this script's own folders are written: the work folder (apt's sources, lists and
# cache for the source package, the unpacked sources, the build) and, under a lock, the
# prefix. Two clones that start together build once: the second waits for the lock and then
# finds the first one's folder complete.
mkdir -p "$root"
exec 9>"$prefix.lock"
if ! flock -n 9; then
    echo "build-qt-windows.sh: another build of Qt for Windows into $prefix is running;" \
        "waiting for it (the first build takes about 6 minutes)" >&2
    flock 9
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d "$root/qt-build.XXXXXX")
trap 'rm -rf "$work"' EXIT

# apt with sources, lists and cache of its own, in the work folder; the machine's keys
# still check what it downloads.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    # Downloads run as the caller: apt's own user may not reach a folder under a home.
    -o "APT::Sandbox::User=$(id -un)"
)

# The deb-src twins of the machine's own Debian entries whose suites are this release's,
# from deb822 and one-line files alike.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v codename="$codename" '
        BEGIN { RS = ""; FS = "\n" }
        {
            deb = 0; ours = 0; out = ""
            for (i = 1; i <= NF; i++) {
                line = $i
                if (line ~ /^#/) continue
                if (line ~ /^Types:/) {
                    if (line ~ /[ \t]deb([ \t]|$)/) deb = 1
                    line = "Types: deb-src"
                }
                if (line ~ /^Suites:/ && line ~ ("[ \t]" codename "([ \t-]|$)")) ours = 1
                if (line ~ /^Enabled:[ \t]*no/) deb = 0
                out = out line "\n"
            }
            if (deb && ours) printf "%s\n", out
        }' "$f" >>"$apt_dir/sources.list.d/deb-src.sources"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v codename="$codename" \
        '$1 == "deb" && $0 ~ ("[ \t]" codename "([ \t-]|$)") { $1 = "deb-src"; print }' \
        "$f" >>"$apt_dir/sources.list"
done
if ! grep -qs . "$apt_dir/sources.list" "$apt_dir/sources.list.d/deb-src.sources"; then
    echo "build-qt-windows.sh: no Debian entry for $codename in /etc/apt to take" \
        "source packages from" >&2
    exit 1
fi
apt-get "${apt_options[@]}" update -qq
(cd "$work" && apt-get "${apt_options[@]}" source -qq "qt6-base=$qt_version" >/dev/null)
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
if [ -z "$source_dir" ]; then
    echo "apt-get source qt6-base=$qt_version gave no source folder" >&2
    exit 1
fi

multiarch=$(dpkg-architecture -qDEB_BUILD_MULTIARCH)
start=$SECONDS
# The project's own toolchain: MinGW-w64 with POSIX threads, libraries from its tree. Qt
# is made for the prefix, installed beside it, and moved into place only when whole.
cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_testlib=ON \
    >"$work/configure.log" 2>&1 || {
    tail -n 60 "$work/configure.log" >&2
    exit 1
}
# The Wine prefix the toolchain names is not needed to build Qt.
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 || {
    grep -E 'error|FAILED' "$work/build.log" | head -n 40 >&2
    tail -n 20 "$work/build.log" >&2
    exit 1
}
cmake --install "$work/build" --prefix "$work/install" --strip >/dev/null
touch "$work/install/.complete"
# Only an unfinished folder can be here: a finished one would have ended the script above.
rm -rf "$prefix"
mv "$work/install" "$prefix"
echo "Qt ${upstream} for Windows built in $((SECONDS - start)) s" >&2
echo "$prefix"
