# Runs plinmark-batch as a script would and checks its exit status and messages.
#   cmake -DDRIVER=path/to/plinmark-batch -DWORK=scratch/folder -P plinmark_batch_test.cmake
# with -DEMULATOR=<command> to run a cross-built driver through it (Wine for Windows).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(input "${WORK}/in.csv")
set(output "${WORK}/out.csv")
set(earlier "earlier results\n")
file(WRITE "${input}" "P1,43.0412,89.2520\n")
set(failures 0)

# expect(NAME STATUS STREAM TEXT ARGS...): the driver run with ARGS exits with STATUS, and
# TEXT appears in STREAM (OUT or ERR).
function(expect name status stream text)
    file(WRITE "${output}" "${earlier}")
    execute_process(COMMAND ${EMULATOR} "${DRIVER}" ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE out
                    ERROR_VARIABLE err TIMEOUT 20)
    string(FIND "${${stream}}" "${text}" at)
    if(NOT got STREQUAL status OR at EQUAL -1)
        message(SEND_ERROR "${name}: exit ${got} (expected ${status}), stdout [${out}], "
                           "stderr [${err}], expected in std${stream}: [${text}]")
        math(EXPR count "${failures} + 1")
        set(failures ${count} PARENT_SCOPE)
    endif()
endfunction()

# A refusal or an error changes no file.
function(expect_unchanged name)
    file(READ "${output}" now)
    if(NOT now STREQUAL earlier)
        message(SEND_ERROR "${name}: the output file was changed to [${now}]")
    endif()
    file(READ "${input}" now)
    if(NOT now STREQUAL "P1,43.0412,89.2520\n")
        message(SEND_ERROR "${name}: the input file was changed to [${now}]")
    endif()
endfunction()

set(to_utm Geodetic - Meters UTM 16 Meters)

expect(completed 0 out "Conversion completed." ${to_utm} "${input}" "${output}")
expect(usage 2 err "usage: plinmark-batch" Geodetic)
expect_unchanged(usage)
expect(zone_not_found 2 err "Zone not found: UTM 99"
       Geodetic - Meters UTM 99 Meters "${input}" "${output}")
expect_unchanged(zone_not_found)
expect(both_geodetic 2 err "From and To systems can't both be Geodetic"
       Geodetic - Meters Geodetic - Meters "${input}" "${output}")
expect_unchanged(both_geodetic)
expect(output_is_input 2 err "The output file is the input file"
       ${to_utm} "${input}" "${WORK}/./in.csv")
expect_unchanged(output_is_input)
expect(missing_input 1 err "Cannot open \"${WORK}/missing.csv\": "
       ${to_utm} "${WORK}/missing.csv" "${output}")
expect_unchanged(missing_input)
if(EXISTS /proc/self/mem)
    expect(unreadable_input 1 err "Cannot read \"/proc/self/mem\": "
           ${to_utm} /proc/self/mem "${output}")
    expect_unchanged(unreadable_input)
endif()
if(EXISTS /dev/full)
    expect(full_output 1 err "Cannot write \"/dev/full\": " ${to_utm} "${input}" /dev/full)
endif()

file(REMOVE_RECURSE "${WORK}")
