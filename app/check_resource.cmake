# Compiles the resource script with a Windows resource compiler, reads the result back as
# resource script text and checks the version data and the manifest it carries.
# Run as: cmake -DWINDRES=<windres> -DSOURCE_DIR=<folder of the made plinmark.rc>
#          -DVERSION=<project version, as 0.9.5> -DWORK_DIR=<scratch> -P ...
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/script_arguments.cmake)
plinmark_require_arguments(WINDRES SOURCE_DIR VERSION WORK_DIR)

file(MAKE_DIRECTORY "${WORK_DIR}")
set(res "${WORK_DIR}/plinmark.res")
execute_process(
    COMMAND "${WINDRES}" --include-dir "${SOURCE_DIR}" -O res
            -i "${SOURCE_DIR}/plinmark.rc" -o "${res}"
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The resource script does not compile:\n${err}")
endif()

execute_process(
    COMMAND "${WINDRES}" -i "${res}" -O rc
    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The compiled resources cannot be read back:\n${err}")
endif()

string(REPLACE "." ", " version_commas "${VERSION}")

# Each entry must appear in the text read back from the compiled resources. The manifest
# comes back as quoted lines with doubled quotes, so its checks name attribute values.
set(expected
    "LANGUAGE 9, 1"
    "FILEVERSION ${version_commas}, 0"
    "PRODUCTVERSION ${version_commas}, 0"
    "BLOCK \"040904B0\""
    "VALUE \"FileVersion\", \"${VERSION}.0\""
    "VALUE \"OriginalFilename\", \"Plinmark\""
    "VALUE \"Release\", \"Development\""
    "VALUE \"Translation\", 0x409, 1200"
    "1 24 /* RT_MANIFEST */"
    "version=\"\"${VERSION}.0\"\" name=\"\"Plinmark\"\" type=\"\"win32\"\" processorArchitecture=\"\"*\"\""
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
    "level=\"\"asInvoker\"\" uiAccess=\"\"false\"\""
    "name=\"\"Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0\"\""
    ">True/pm</dpiAware>"
    ">permonitorv2,permonitor</dpiAwareness>"
)
foreach(item IN LISTS expected)
    string(FIND "${text}" "${item}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "Missing from the compiled resources: ${item}\n\n${text}")
    endif()
endforeach()

# Every string of the version table other than the three set ones is empty.
string(REGEX MATCHALL "VALUE \"[A-Za-z]+\", \"[^\"]+\"" filled "${text}")
list(LENGTH filled count)
if(NOT count EQUAL 3)
    message(FATAL_ERROR "The version table holds ${count} non-empty strings, not 3: ${filled}")
endif()
message(STATUS "Resource script compiles with ${WINDRES}; version data and manifest checked")
