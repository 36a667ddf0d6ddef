#!/usr/bin/env bash
# Installs the Debian packages that Plinmark needs:
#   install-deps.sh run    building and running the program
#   install-deps.sh test   that, and what the tests, the Windows build and the benchmarks use
# (the default). Packages already present are skipped, so a second run costs only a dpkg query.
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core
)
test_packages=(
    # GoogleTest, and the format check
    libgtest-dev libgmock-dev clang-format
    # the Windows build: MinGW-w64 (POSIX threads), GoogleTest's sources, Wine to run it,
    # dpkg-dev to unpack Qt's source package, xdotool and xclip to drive the program's window
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64 dpkg-dev
    xdotool xclip
    # looking at the windows without a display, and the batch benchmark beside cs2cs
    xvfb xauth imagemagick proj-bin time
    strace # the batch driver's stop tests: a signal at a chosen system call
    sshfs openssh-sftp-server # a mount that renumbers files, for the output-is-input checks
)

case "${1:-test}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
