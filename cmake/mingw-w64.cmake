# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (POSIX thread model) and runs the
# results under Wine (Debian wine64):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DPLINMARK_WITH_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PLINMARK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PLINMARK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLINMARK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PLINMARK_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree (and Qt for Windows, added to the roots
# when the windows are built) only; programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PLINMARK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ run times and the thread library linked in: the programs need no MinGW DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine as the emulator, through a wrapper that keeps Wine's prefix in the build tree. The
# wine64 package puts its program outside the PATH unless the wine package is installed.
find_program(PLINMARK_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(PLINMARK_WINE)
    set(PLINMARK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${PLINMARK_WINE} ${PLINMARK_WINE_PREFIX})
endif()
