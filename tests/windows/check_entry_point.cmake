# Checks that the compiled entry point defines wWinMain under its plain C name, the one the
# MinGW-w64 start-up code of a -municode program calls (a C++-mangled name would not link).
#   cmake -DNM=<nm> -DOBJECTS=<object files> -P check_entry_point.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_arguments.cmake)
plinmark_require_arguments(NM OBJECTS)

execute_process(COMMAND "${NM}" --defined-only ${OBJECTS} RESULT_VARIABLE rc
                OUTPUT_VARIABLE symbols ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed: ${err}")
endif()
if(NOT symbols MATCHES "\n[0-9a-f]+ T wWinMain\n")
    message(FATAL_ERROR "No wWinMain defined in ${OBJECTS}:\n${symbols}")
endif()
if(symbols MATCHES " T main\n")
    message(FATAL_ERROR "The Windows entry point also defines main:\n${symbols}")
endif()
message(STATUS "wWinMain is defined")
