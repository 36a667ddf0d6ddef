# Finds Qt for Windows, built from Debian's qt6-base sources by scripts/build-qt-windows.sh,
# for a MinGW-w64 build with the windows (cmake/mingw-w64.cmake). Its moc, uic and rcc are
# the build machine's own Qt tools, of the same version.
if(NOT PLINMARK_QT_WINDOWS_PREFIX)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-qt-windows.sh --prefix
                    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Cannot tell where Qt for Windows is: see above")
    endif()
    set(PLINMARK_QT_WINDOWS_PREFIX ${prefix} CACHE PATH "Qt for Windows (MinGW-w64)")
endif()
if(NOT EXISTS ${PLINMARK_QT_WINDOWS_PREFIX}/.complete)
    message(FATAL_ERROR "No Qt for Windows in ${PLINMARK_QT_WINDOWS_PREFIX}: "
                        "./scripts/build-qt-windows.sh builds it, or configure with "
                        "-DPLINMARK_WITH_GUI=OFF for the code without windows")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH ${PLINMARK_QT_WINDOWS_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${PLINMARK_QT_WINDOWS_PREFIX})
# The build machine's Qt packages, in its multiarch folder.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT build_multiarch)
    message(FATAL_ERROR "dpkg-architecture (dpkg-dev) cannot tell the build machine's multiarch folder")
endif()
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)

# The DLLs a Qt program loads beside Qt's own: the MinGW run time that Qt's DLLs import.
# The program's folder carries them, and the tests under Wine find them on WINEPATH.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_runtime_dir ${libstdcxx} DIRECTORY)
find_file(PLINMARK_WINPTHREAD_DLL libwinpthread-1.dll
          PATHS /usr/${PLINMARK_MINGW_TRIPLE}/lib NO_DEFAULT_PATH)
set(PLINMARK_MINGW_RUNTIME_DLLS
    ${gcc_runtime_dir}/libstdc++-6.dll ${gcc_runtime_dir}/libgcc_s_seh-1.dll
    ${PLINMARK_WINPTHREAD_DLL})
foreach(dll IN LISTS PLINMARK_MINGW_RUNTIME_DLLS)
    if(NOT EXISTS ${dll})
        message(FATAL_ERROR "MinGW-w64 run-time DLL not found: ${dll}")
    endif()
endforeach()

# Wine finds the DLLs of Qt and of the run time on its search path, and the offscreen
# platform of the widget suites the fonts the Linux suites use (Wine hands WINEQT_*
# variables to the program as QT_*).
if(CMAKE_CROSSCOMPILING_EMULATOR)
    get_filename_component(winpthread_dir ${PLINMARK_WINPTHREAD_DLL} DIRECTORY)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR}
        "WINEPATH+=Z:${PLINMARK_QT_WINDOWS_PREFIX}/bin" "WINEPATH+=Z:${gcc_runtime_dir}"
        "WINEPATH+=Z:${winpthread_dir}"
        "WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu")
endif()
