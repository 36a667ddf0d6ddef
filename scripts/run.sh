#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh run

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLINMARK_BUILD_TESTS=OFF
cmake --build build -j "$(nproc)" --target plinmark
exec ./build/app/plinmark "$@"
