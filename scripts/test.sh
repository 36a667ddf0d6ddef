#!/usr/bin/env bash
# Installs what is missing and runs every check, stopping at the first that fails:
#   1. the Linux build and every test suite;
#   2. every suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the Windows build: Qt for Windows made from Debian's qt6-base sources once per machine
#      (scripts/build-qt-windows.sh), then the program, its folder, the batch driver and every
#      suite, run under Wine, with the Windows batch compared with the Linux one and the
#      installed program driven in a window on Xvfb;
#   4. the format check of every C++ file (scripts/check-format.sh).
# test.sh --suites-only runs the suites of steps 1 to 3 again in the build folders that a
# full run left, and installs and builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

# The suites of one build folder.
run_suites() {
    if [ "$1" = build-sanitize ]; then
        # Leaks are reported except those inside the system libraries named in tests/lsan.supp.
        ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
            LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
            UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir "$1" --output-on-failure -j "$jobs"
    else
        ctest --test-dir "$1" --output-on-failure -j "$jobs"
    fi
}

if [ "${1:-}" = --suites-only ]; then
    for folder in build build-sanitize build-windows; do
        if [ ! -f "$folder/CTestTestfile.cmake" ]; then
            echo "test.sh --suites-only: $folder holds no build; run ./scripts/test.sh first" >&2
            exit 2
        fi
        run_suites "$folder"
    done
    exit 0
fi

./scripts/install-deps.sh test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLINMARK_BUILD_TESTS=ON
cmake --build build -j "$jobs"
run_suites build

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLINMARK_BUILD_TESTS=ON \
    -DPLINMARK_WITH_GUI=ON -DPLINMARK_BUILD_BENCH=ON -DPLINMARK_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
run_suites build-sanitize

qt_windows=$(./scripts/build-qt-windows.sh)
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DPLINMARK_QT_WINDOWS_PREFIX="$qt_windows" -DPLINMARK_HOST_BATCH="$PWD/build/bench/plinmark-batch"
cmake --build build-windows -j "$jobs"
run_suites build-windows

./scripts/check-format.sh
