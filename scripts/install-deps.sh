#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Plinmark needs.
# Packages already present are skipped, so a second run costs only a dpkg query.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core
    # tests: GoogleTest; the Windows resource script compiled with the MinGW tools
    libgtest-dev libgmock-dev
    binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-win32
    # looking at the windows without a display, and the batch benchmark beside cs2cs
    xvfb xauth imagemagick proj-bin time
)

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
