# Converts the same files with the Linux batch driver and with the Windows one under its
# emulator, and checks that both give the same lines and messages, the Windows file's lines
# ended by CR LF and the Linux file's by LF.
#   cmake -DHOST_BATCH=<Linux plinmark-batch> -DWINDOWS_BATCH=<plinmark-batch.exe>
#         -DEMULATOR=<emulator command list> -DDATA_DIR=<this folder> -DWORK=<scratch> -P ...
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_arguments.cmake)
plinmark_require_arguments(HOST_BATCH WINDOWS_BATCH EMULATOR DATA_DIR WORK)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# The bytes of a file as text: " 41 0d 0a" for "A" and CR LF.
function(bytes_of file out)
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "(..)" " \\1" spaced "${hex}")
    set(${out} "${spaced}" PARENT_SCOPE)
endfunction()

# Runs one driver, which must succeed; sets <out>_messages to its standard output without CRs.
function(run_batch out)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE messages
                    ERROR_VARIABLE errors TIMEOUT 120)
    if(NOT status STREQUAL "0")
        message(SEND_ERROR "${ARGN}\nexit ${status}: ${messages}${errors}")
    endif()
    string(REPLACE "\r" "" messages "${messages}")
    set(${out}_messages "${messages}" PARENT_SCOPE)
endfunction()

# compare(NAME INPUT FROM_SYSTEM FROM_ZONE FROM_UNITS TO_SYSTEM TO_ZONE TO_UNITS)
function(compare name input)
    set(linux_output "${WORK}/${name}-linux.csv")
    set(windows_output "${WORK}/${name}-windows.csv")
    run_batch(linux "${HOST_BATCH}" ${ARGN} "${DATA_DIR}/${input}" "${linux_output}")
    run_batch(windows ${EMULATOR} "${WINDOWS_BATCH}" ${ARGN} "${DATA_DIR}/${input}"
              "${windows_output}")
    if(NOT EXISTS "${linux_output}" OR NOT EXISTS "${windows_output}")
        message(SEND_ERROR "${name}: an output file is missing")
        return()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files --ignore-eol
                            "${linux_output}" "${windows_output}" RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        file(READ "${linux_output}" linux_lines)
        file(READ "${windows_output}" windows_lines)
        message(SEND_ERROR "${name}: the lines differ\nLinux:\n${linux_lines}\n"
                           "Windows:\n${windows_lines}")
    endif()
    # The line ends, byte by byte (a text read would drop the CRs): no CR in the Linux
    # file; in the Windows file every LF follows a CR, every CR comes before a LF, and the
    # last line is ended too.
    bytes_of("${linux_output}" linux_bytes)
    bytes_of("${windows_output}" windows_bytes)
    string(REPLACE " 0d 0a" "" windows_rest "${windows_bytes}")
    if(linux_bytes STREQUAL "" OR linux_bytes MATCHES " 0d" OR NOT linux_bytes MATCHES " 0a$")
        message(SEND_ERROR "${name}: the Linux lines are not each ended by LF")
    endif()
    if(windows_rest MATCHES " 0[ad]" OR NOT windows_bytes MATCHES " 0d 0a$")
        message(SEND_ERROR "${name}: the Windows lines are not each ended by CR LF")
    endif()
    if(NOT windows_messages STREQUAL linux_messages)
        message(SEND_ERROR "${name}: the messages differ\nLinux: ${linux_messages}\n"
                           "Windows: ${windows_messages}")
    endif()
endfunction()

# Every output line format: grid with convergence and scale in each family, and geodetic.
compare(to_state_plane geodetic.csv Geodetic - Meters "State Plane" North "Survey ft")
compare(to_wiscrs_tm geodetic.csv Geodetic - Meters "County - WisCRS" Jackson "Int'l ft")
compare(to_wiscrs_conic geodetic.csv Geodetic - Meters "County - WisCRS" Dane Meters)
compare(to_geodetic grid.csv "Wis TM" - Meters Geodetic - Meters)
compare(grid_to_grid grid.csv "Wis TM" - Meters "County - WCCS" Adams "Survey ft")
compare(to_utm grid.csv "Wis TM" - Meters UTM 16 Meters)
