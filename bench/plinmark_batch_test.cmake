# Runs plinmark-batch as a script would and checks its exit status and messages.
#   cmake -DDRIVER=path/to/plinmark-batch -DWORK=scratch/folder -P plinmark_batch_test.cmake
# with -DEMULATOR=<command> to run a cross-built driver through it (Wine for Windows), and
# -DSANITIZED=ON for a driver built with the sanitizers.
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
set(units_list "Meters, Survey ft, Int'l ft.")

expect(completed 0 out "Conversion completed." ${to_utm} "${input}" "${output}")
expect(letter_case_ignored 0 out "Conversion completed."
       geodetic - METERS "state plane" NORTH "survey FT" "${input}" "${output}")
expect(usage 2 err "plinmark-batch: usage: plinmark-batch" Geodetic)
expect_unchanged(usage)
# Regression: any units text but one beginning with "S" meant international feet, and an
# unknown system or zone was looked up with nothing named.
foreach(units "US Survey ft" Bogus)
    expect("units_${units}" 2 err
           "plinmark-batch: TO_UNITS \"${units}\" is not a unit: ${units_list}"
           Geodetic - Meters "State Plane" North "${units}" "${input}" "${output}")
    expect_unchanged("units_${units}")
endforeach()
# An empty argument, which a list passed on to a function would lose.
execute_process(COMMAND ${EMULATOR} "${DRIVER}" Geodetic "" Meters "State Plane" North ""
                        "${input}" "${output}" RESULT_VARIABLE got ERROR_VARIABLE err TIMEOUT 20)
if(NOT got EQUAL 2 OR NOT err MATCHES "TO_UNITS \"\" is not a unit")
    message(SEND_ERROR "units_empty: exit ${got}, stderr [${err}]")
endif()
expect_unchanged(units_empty)
expect(from_units 2 err "FROM_UNITS \"feet\" is not a unit: ${units_list}"
       "Wis TM" - feet Geodetic - Meters "${input}" "${output}")
expect(unknown_system 2 err "FROM_SYSTEM \"Bogus\" is not a system: Geodetic, County - WCCS, "
       Bogus North Meters Geodetic - Meters "${input}" "${output}")
expect_unchanged(unknown_system)
expect(zone_not_found 2 err "TO_ZONE \"99\" is not a zone of UTM: 15, 16."
       Geodetic - Meters UTM 99 Meters "${input}" "${output}")
expect_unchanged(zone_not_found)
expect(county_not_found 2 err "TO_ZONE \"Nowhere\" is not a zone of County - WisCRS: Adams, "
       Geodetic - Meters "County - WisCRS" Nowhere Meters "${input}" "${output}")
expect(both_geodetic 2 err "From and To systems can't both be Geodetic"
       Geodetic - Meters Geodetic - Meters "${input}" "${output}")
expect_unchanged(both_geodetic)
expect(output_is_input 2 err "The output file is the input file"
       ${to_utm} "${input}" "${WORK}/./in.csv")
expect_unchanged(output_is_input)
expect(missing_input 1 err "Cannot open \"${WORK}/missing.csv\": "
       ${to_utm} "${WORK}/missing.csv" "${output}")
expect_unchanged(missing_input)

if(EMULATOR)
    file(REMOVE_RECURSE "${WORK}")
    return()
endif()

# The rest runs the Linux driver under a shell: limits, signals, devices.
if(EXISTS /proc/self/mem)
    expect(unreadable_input 1 err "Cannot read \"/proc/self/mem\": "
           ${to_utm} /proc/self/mem "${output}")
    expect_unchanged(unreadable_input)
endif()
if(EXISTS /dev/full)
    expect(full_output 1 err "Cannot write \"/dev/full\": " ${to_utm} "${input}" /dev/full)
endif()

# shell(NAME SCRIPT ARGS...): runs SCRIPT with sh, $0 the driver and $1... ARGS; sets
# NAME_status, NAME_out and NAME_err.
macro(shell name script)
    execute_process(COMMAND sh -c "${script}" "${DRIVER}" ${ARGN} RESULT_VARIABLE ${name}_status
                    OUTPUT_VARIABLE ${name}_out ERROR_VARIABLE ${name}_err TIMEOUT 60)
endmacro()

function(fail name what)
    message(SEND_ERROR "${name}: ${what}")
endfunction()

# The file holds whole lines only, each a full output line of the grid format.
function(expect_whole_lines name file)
    file(READ "${file}" hex HEX)
    if(hex STREQUAL "" OR NOT hex MATCHES "0a$")
        fail(${name} "the output does not end with a whole line")
    endif()
    file(STRINGS "${file}" lines)
    list(POP_BACK lines last)
    if(NOT last MATCHES "^P[0-9]+, [0-9.]+, [0-9.]+, [-+][0-9.]+, [0-9]\\.[0-9]+$")
        fail(${name} "a cut last line [${last}]")
    endif()
endfunction()

# Lines enough to run for a second or two.
set(big "${WORK}/big.csv")
execute_process(COMMAND sh -c "seq 1 2000000 | sed 's/.*/P&,43.0412,89.2520/' > '${big}'")

# Regression: the driver ended with SIGXFSZ at the file-size limit, a line cut part way.
shell(file_size "ulimit -f 20 && exec \"$0\" \"$@\"" ${to_utm} "${big}" "${output}")
if(NOT file_size_status EQUAL 1 OR NOT file_size_err MATCHES "Cannot write \"[^\"]*out.csv\": File too large \\(27\\)")
    fail(file_size "exit ${file_size_status}, stderr [${file_size_err}]")
endif()
expect_whole_lines(file_size "${output}")

# Regression: a stopped batch left a cut last line and said nothing. Signalled once its
# output has begun; a shell starts a background job with SIGINT ignored, which env undoes.
foreach(signal INT TERM)
    file(REMOVE "${output}")
    shell(stop_${signal} "env --default-signal=INT \"$0\" \"$@\" & pid=$!
          i=0; while [ ! -s \"$8\" ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i + 1)); done
          kill -${signal} $pid; wait $pid"
          ${to_utm} "${big}" "${output}")
    if(signal STREQUAL INT)
        set(number 2)
    else()
        set(number 15)
    endif()
    math(EXPR expected "128 + ${number}")
    if(NOT stop_${signal}_status EQUAL expected OR
       NOT stop_${signal}_err MATCHES "Stopped by SIG${signal}: \"[^\"]*out.csv\" keeps the whole lines")
        fail(stop_${signal} "exit ${stop_${signal}_status}, stderr [${stop_${signal}_err}]")
    endif()
    expect_whole_lines(stop_${signal} "${output}")
endforeach()

# Regression: the closing message was written over the first output line.
set(so "${WORK}/so.txt")
execute_process(COMMAND "${DRIVER}" ${to_utm} "${input}" /dev/stdout OUTPUT_FILE "${so}"
                ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 20)
file(READ "${so}" so_text)
if(NOT status EQUAL 0 OR NOT so_text MATCHES "^P1, [^\n]*\n$" OR
   NOT err MATCHES "^Conversion completed.\n1 points processed.\n$")
    fail(output_is_standard_output "exit ${status}, file [${so_text}], stderr [${err}]")
endif()

# Regression: a line too long for memory gave "std::bad_alloc". The sanitizers' shadow
# memory does not fit under the limit.
if(NOT SANITIZED AND EXISTS /proc/self/pagemap)
    shell(no_memory "ulimit -v 400000 && exec \"$0\" \"$@\"" ${to_utm} /proc/self/pagemap "${output}")
    if(NOT no_memory_status EQUAL 1 OR NOT no_memory_err MATCHES
       "Cannot read \"/proc/self/pagemap\": Cannot allocate memory \\(12\\)")
        fail(no_memory "exit ${no_memory_status}, stderr [${no_memory_err}]")
    endif()
endif()

# Regression: a terminal that cannot be opened was called no regular file.
find_program(SETSID setsid)
if(SETSID)
    shell(no_terminal "exec setsid -w \"$0\" \"$@\"" ${to_utm} /dev/tty "${output}")
    if(NOT no_terminal_status EQUAL 1 OR NOT no_terminal_err MATCHES
       "Cannot open \"/dev/tty\": No such device or address \\(6\\)")
        fail(no_terminal "exit ${no_terminal_status}, stderr [${no_terminal_err}]")
    endif()
endif()

file(REMOVE_RECURSE "${WORK}")
