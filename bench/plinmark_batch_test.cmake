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
# Regression: a ninth argument (a name with a blank, unquoted) was taken for the output.
file(WRITE "${WORK}/extra.csv" "${earlier}")
expect(ninth_argument 2 err "plinmark-batch: usage: plinmark-batch"
       ${to_utm} "${input}" "${output}" "${WORK}/extra.csv")
expect_unchanged(ninth_argument)
file(READ "${WORK}/extra.csv" extra)
if(NOT extra STREQUAL earlier)
    message(SEND_ERROR "ninth_argument: extra.csv was changed to [${extra}]")
endif()
# Regression: any units text but one beginning with "S" meant international feet, and an
# unknown system or zone was looked up with nothing named.
foreach(units "US Survey ft" Bogus)
    expect("units_${units}" 2 err
           "plinmark-batch: TO_UNITS \"${units}\" is not a unit: ${units_list}"
           Geodetic - Meters "State Plane" North "${units}" "${input}" "${output}")
    expect_unchanged("units_${units}")
endforeach()
# An empty argument, which a list passed on to a function would lose.
file(WRITE "${output}" "${earlier}")
execute_process(COMMAND ${EMULATOR} "${DRIVER}" Geodetic "" Meters "State Plane" North ""
                        "${input}" "${output}" RESULT_VARIABLE got ERROR_VARIABLE err TIMEOUT 20)
if(NOT got EQUAL 2 OR NOT err MATCHES "TO_UNITS \"\" is not a unit")
    message(SEND_ERROR "units_empty: exit ${got}, stderr [${err}]")
endif()
expect_unchanged(units_empty)
# Regression: the units of a Geodetic side, hidden in the window, were read and refused.
execute_process(COMMAND ${EMULATOR} "${DRIVER}" Geodetic "" "" UTM 16 Meters "${input}" "${output}"
                RESULT_VARIABLE got ERROR_VARIABLE err TIMEOUT 20)
if(NOT got EQUAL 0)
    message(SEND_ERROR "geodetic_units_not_read: exit ${got}, stderr [${err}]")
endif()
# Regression: control characters of a name reached the terminal raw, and an empty name was
# no name at all.
string(ASCII 27 escape)
string(ASCII 7 bell)
file(WRITE "${output}" "${earlier}")
execute_process(COMMAND ${EMULATOR} "${DRIVER}" ${to_utm} "${WORK}/in${escape}[2J${bell}.csv"
                        "${output}" RESULT_VARIABLE got ERROR_VARIABLE err TIMEOUT 20)
string(FIND "${err}" "${escape}" raw_escape)
string(FIND "${err}" "${bell}" raw_bell)
if(NOT got EQUAL 1 OR NOT raw_escape EQUAL -1 OR NOT raw_bell EQUAL -1 OR
   NOT err MATCHES "Cannot open \"[^\"]*in\\\\e\\[2J\\\\a.csv\": ")
    message(SEND_ERROR "control_characters: exit ${got}, stderr [${err}]")
endif()
expect_unchanged(control_characters)
execute_process(COMMAND ${EMULATOR} "${DRIVER}" ${to_utm} "" "${output}"
                RESULT_VARIABLE got ERROR_VARIABLE err TIMEOUT 20)
if(NOT got EQUAL 1 OR NOT err MATCHES "Cannot open \"\": ")
    message(SEND_ERROR "empty_input_name: exit ${got}, stderr [${err}]")
endif()
expect_unchanged(empty_input_name)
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

# Regression: the closing message was written over the first output line: standard output
# is the output file, by another name (under Wine, a Unix file whose identity Windows' first
# look cannot give).
set(so "${WORK}/so.txt")
set(so_name "${so}")
if(EMULATOR)
    string(REPLACE "/" "\\" so_name "Z:${so}")
endif()
execute_process(COMMAND ${EMULATOR} "${DRIVER}" ${to_utm} "${input}" "${so_name}"
                OUTPUT_FILE "${so}" ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 20)
file(READ "${so}" so_text)
if(NOT status EQUAL 0 OR NOT so_text MATCHES "^P1, [^\n]*\n$" OR
   NOT err MATCHES "^Conversion completed.\r?\n1 points processed.\r?\n$")
    message(SEND_ERROR "output_is_standard_output: exit ${status}, file [${so_text}], "
                       "stderr [${err}]")
endif()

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

# Regression: a stopped batch left a cut last line and said nothing; then it exited with a
# status of its own, which a shell's loop takes for a child that handled the signal and goes
# on with its next batch; SIGHUP (a closed terminal) cut the last line. Each stop signal,
# sent once the output has begun, leaves whole lines and the message, and the driver dies by
# it. perl starts the driver with every signal at its default action, as a terminal's
# foreground job has them.
set(signal_numbers INT 2 TERM 15 HUP 1)
foreach(signal INT TERM HUP)
    list(FIND signal_numbers ${signal} at)
    math(EXPR at "${at} + 1")
    list(GET signal_numbers ${at} number)
    file(REMOVE "${output}")
    execute_process(
        COMMAND perl -e [[
            my ($signal, $output, @command) = @ARGV;
            my $pid = fork() // die "fork: $!";
            if ($pid == 0) { exec(@command) or die "exec: $!"; }
            for (my $i = 0; $i < 2000 && !-s $output; ++$i) { select(undef, undef, undef, 0.01); }
            kill($signal, $pid);
            waitpid($pid, 0);
            print "signal ", $? & 127, " exit ", $? >> 8;
        ]] ${signal} "${output}" "${DRIVER}" ${to_utm} "${big}" "${output}"
        OUTPUT_VARIABLE ended ERROR_VARIABLE err TIMEOUT 60)
    if(NOT ended STREQUAL "signal ${number} exit 0" OR
       NOT err MATCHES "Stopped by SIG${signal}: \"[^\"]*out.csv\" keeps the whole lines")
        fail(stop_${signal} "ended [${ended}], stderr [${err}]")
    endif()
    expect_whole_lines(stop_${signal} "${output}")
endforeach()

# A stop always ends the batch and always says what happened. strace delivers the signal
# as the driver enters a chosen system call on a chosen file, so it comes at that very step.
# strace(NAME INJECT FILE FROM TO): runs the driver from FROM into TO with SIGINT delivered
# as it enters the system call on FILE that INJECT names ("close:when=1": its close of FILE,
# once its last line was read; "read:error=EINTR:when=2" makes its second read of FILE fail
# as one that the signal interrupted);
# sets NAME_status (130 when it died by SIGINT, as strace passes its death on), NAME_out and
# NAME_err.
execute_process(COMMAND strace -f -qq -o /dev/null true RESULT_VARIABLE strace_status
                OUTPUT_QUIET ERROR_QUIET)
macro(strace name inject file from to)
    shell(${name} [[
        inject="inject=$1:signal=SIGINT" file=$2
        shift 2
        strace -f -qq -o /dev/null -P "$file" -e "$inject" "$0" "$@"
        echo "status $?" >&2
        ]] ${inject} "${file}" ${to_utm} "${from}" "${to}")
    string(REGEX MATCH "status ([0-9]+)" ${name}_status "${${name}_err}")
    set(${name}_status "${CMAKE_MATCH_1}")
endmacro()
if(NOT strace_status EQUAL 0)
    message(STATUS "stop_at_system_calls skipped: strace cannot trace here (${strace_status})")
else()
    # Regression: a stop after the last line was read (while the read that found the end
    # waited) gave exit 0 and "Conversion completed.", and a loop of batches went on. The
    # input is read no further than its size now, so the stop comes as the input is closed.
    # The output is whole: the closing message stands, and the driver dies by the signal.
    strace(stop_at_last_read close:when=1 "${input}" "${input}" "${output}")
    if(NOT stop_at_last_read_status EQUAL 130 OR
       NOT stop_at_last_read_out MATCHES "^Conversion completed.\n1 points processed.\n$")
        fail(stop_at_last_read "status ${stop_at_last_read_status}, stdout [${stop_at_last_read_out}], stderr [${stop_at_last_read_err}]")
    endif()
    expect_whole_lines(stop_at_last_read "${output}")
    # Regression: a stop while the output opened emptied it, and the message said it kept the
    # lines written before it.
    file(WRITE "${output}" "${earlier}")
    strace(stop_at_output_open openat:when=1 "${output}" "${input}" "${output}")
    file(READ "${output}" now)
    if(NOT stop_at_output_open_status EQUAL 130 OR NOT now STREQUAL earlier OR
       NOT stop_at_output_open_err MATCHES "Stopped by SIGINT: \"[^\"]*out.csv\" was left as it was.")
        fail(stop_at_output_open "status ${stop_at_output_open_status}, output [${now}], stderr [${stop_at_output_open_err}]")
    endif()
    # Regression: a stop hid the output's error: a full device was said to keep its whole
    # lines. Now the error is said as a run without the signal says it, and then the stop:
    # after the last line, and where the stop interrupts a read while the output's lines
    # still wait to be written (wide lines: a block of input makes less than a block of
    # output), which closing the output quietly lost.
    if(EXISTS /dev/full)
        set(wide "${WORK}/wide.csv")
        string(REPEAT "x" 200 filler)
        execute_process(
            COMMAND sh -c "seq 1 1000 | sed 's/.*/P&,43.0412,89.2520,${filler}/' > '${wide}'")
        foreach(case "last_read;close:when=1;${input}"
                     "interrupted_read;read:error=EINTR:when=2;${wide}")
            list(GET case 0 case_name)
            list(GET case 1 inject)
            list(GET case 2 from)
            strace(full ${inject} "${from}" "${from}" /dev/full)
            if(NOT full_status EQUAL 130 OR NOT full_err MATCHES
               "^plinmark-batch: Cannot write \"/dev/full\": No space left on device \\(28\\)\\.\nplinmark-batch: Stopped by SIGINT\\.\n")
                fail(stop_and_full_output_${case_name} "status ${full_status}, stderr [${full_err}]")
            endif()
        endforeach()
    endif()
endif()

# python3 that makes `terminal`, a terminal that nobody reads, paused with Ctrl+S and its
# buffer full besides: it holds every write to it.
find_program(PYTHON3 python3)
set(full_terminal [[
import os, pty, signal, subprocess, sys, time
master, slave = pty.openpty()
terminal = os.ttyname(slave)
os.write(master, b"\x13")
filler = os.open(terminal, os.O_WRONLY | os.O_NONBLOCK)
for pause in (0, 0.1):
    time.sleep(pause)
    for size in (4096, 1):
        try:
            while True:
                os.write(filler, b"x" * size)
        except BlockingIOError:
            pass
# How the driver ended within limit seconds of the signal: "signal N" or "exit N".
def ended(driver, limit):
    try:
        driver.wait(limit)
    except subprocess.TimeoutExpired:
        driver.kill()
        driver.wait()
        return "still running %d s after the signal" % limit
    return "signal %d" % -driver.returncode if driver.returncode < 0 else "exit %d" % driver.returncode
]])
# on_full_terminal(NAME EXPECTED SCRIPT ARGS...): runs the python3 SCRIPT after
# full_terminal, the driver and ARGS its arguments; what it prints must match EXPECTED.
function(on_full_terminal name expected script)
    execute_process(COMMAND ${PYTHON3} -c "${full_terminal}${script}" "${DRIVER}" ${ARGN}
                    OUTPUT_VARIABLE printed TIMEOUT 60)
    if(NOT printed MATCHES "${expected}")
        fail(${name} "[${printed}]")
    endif()
endfunction()
if(PYTHON3)
    # Regression: a stop while the closing message waited on a terminal gave exit 0, and a
    # loop of batches went on. The driver now dies by the signal.
    on_full_terminal(stop_at_closing_message "^signal 2$" [[
driver = subprocess.Popen(sys.argv[1:], stdout=slave, stderr=subprocess.DEVNULL)
time.sleep(1)  # converted by now: the closing message waits
driver.send_signal(signal.SIGINT)
print(ended(driver, 20), end="")
]] ${to_utm} "${input}" "${output}")
    expect_whole_lines(stop_at_closing_message "${output}")
    # Regression: with its messages on a terminal that nobody reads, a stopped driver waited
    # in its message 'Stopped by ...' until a second signal. It ends within a second or so.
    file(REMOVE "${output}")
    on_full_terminal(stop_message_waits "^signal 15$" [[
output = sys.argv[-1]
driver = subprocess.Popen(sys.argv[1:], stderr=slave)
while not os.path.exists(output) or os.path.getsize(output) == 0:
    time.sleep(0.01)
driver.send_signal(signal.SIGTERM)
print(ended(driver, 5), end="")
]] ${to_utm} "${big}" "${output}")
    expect_whole_lines(stop_message_waits "${output}")
else()
    message(STATUS "stop_at_closing_message and stop_message_waits skipped: no python3 to make "
                   "a terminal with")
endif()

# Regression: a batch writing to a terminal that nobody reads waited in its write through
# every SIGTERM and SIGINT; only SIGKILL ended it. The first stop now ends the waiting write,
# also the very first one, which has written nothing (a restarted write would wait again).
if(PYTHON3)
    on_full_terminal(stop_waiting_write "^signal 15 plinmark-batch: Stopped by SIGTERM: " [[
driver = subprocess.Popen(sys.argv[1:] + [terminal], stderr=subprocess.PIPE)
time.sleep(1)  # the driver waits in its first write by now
driver.send_signal(signal.SIGTERM)
print(ended(driver, 20), driver.stderr.read().decode(), end="")
]] ${to_utm} "${big}")
else()
    message(STATUS "stop_waiting_write skipped: no python3 to make a terminal with")
endif()

# Regression: the input, seen through an overlay of its folder, was taken for another file
# than itself in the folder below, which the driver then emptied. The overlay is mounted in
# a mount namespace of its own, the first of these that can be had: root's; a user
# namespace's, for anyone where the kernel allows them (overlay mounts there since Linux
# 5.11); in a chroot, whose root is no mount point, one that keeps the propagation of the
# machine's mounts, so the overlay is unmounted before the namespace ends, which carries the
# unmount to wherever the mount reached. The mark left once mounted tells the driver's
# status from a failure of unshare or mount, which only skips the case.
set(layers "${WORK}/layers")
file(MAKE_DIRECTORY "${layers}/lower" "${layers}/upper" "${layers}/work" "${layers}/merged")
file(WRITE "${layers}/lower/in.csv" "P1,43.0412,89.2520\n")
set(failed_ways)
foreach(way "-m" "-r -m" "-m --propagation unchanged")
    separate_arguments(options UNIX_COMMAND "${way}")
    file(REMOVE "${layers}/mounted")
    execute_process(COMMAND unshare ${options} sh -c [[
        layers=$1
        shift
        mount -t overlay overlay \
            -o "lowerdir=$layers/lower,upperdir=$layers/upper,workdir=$layers/work" \
            "$layers/merged" || exit
        : >"$layers/mounted"
        status=0
        "$@" || status=$?
        umount "$layers/merged"
        rm -rf "$layers/work" # overlay leaves its work folder unreadable to its owner
        exit $status
        ]] sh "${layers}" "${DRIVER}" ${to_utm} "${layers}/merged/in.csv" "${layers}/lower/in.csv"
        RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 20)
    if(EXISTS "${layers}/mounted")
        break()
    endif()
    string(REGEX REPLACE "\n.*" "" err "${err}")
    list(APPEND failed_ways "unshare ${way}: ${err}")
endforeach()
if(NOT EXISTS "${layers}/mounted")
    list(JOIN failed_ways "; " failed_ways)
    message(STATUS "second_mount skipped: mounting an overlay needs root's mount rights or a "
                   "user namespace, and neither is here (${failed_ways})")
else()
    file(READ "${layers}/lower/in.csv" now)
    file(GLOB still_mounted "${layers}/merged/*")
    if(NOT status EQUAL 2 OR NOT err MATCHES "The output file is the input file" OR
       NOT now STREQUAL "P1,43.0412,89.2520\n")
        fail(second_mount "exit ${status}, stderr [${err}], input now [${now}]")
    elseif(still_mounted)
        fail(second_mount "the overlay is still mounted on ${layers}/merged")
    endif()
endif()

# Regression: an input that the user may not write, named as the output, was reported as a
# file that cannot be created. Root may write it, so root runs the driver as nobody.
set(read_only "${WORK}/read-only.csv")
file(WRITE "${read_only}" "P1,43.0412,89.2520\n")
file(CHMOD "${read_only}" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_user)
if(uid EQUAL 0)
    set(as_user setpriv --reuid=65534 --regid=65534 --clear-groups)
endif()
execute_process(COMMAND ${as_user} test -r "${read_only}" RESULT_VARIABLE readable)
if(NOT readable EQUAL 0)
    message(STATUS "read_only_input skipped: nobody cannot reach ${read_only}")
else()
    execute_process(COMMAND ${as_user} "${DRIVER}" ${to_utm} "${read_only}" "${read_only}"
                    RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 20)
    file(READ "${read_only}" now)
    if(NOT status EQUAL 2 OR NOT err MATCHES "The output file is the input file" OR
       NOT now STREQUAL "P1,43.0412,89.2520\n")
        fail(read_only_input "exit ${status}, stderr [${err}], input now [${now}]")
    endif()
endif()

# Regression: through sshfs, which shows the input under another file number and drops the
# fraction of its time, the driver read back its own output (input through the folder,
# output through the mount) or emptied the input (the other way round). Skipped where
# tests/support/sshfs_mount.sh cannot mount.
set(renumbered "${WORK}/renumbered")
file(MAKE_DIRECTORY "${renumbered}/folder" "${renumbered}/mount")
execute_process(COMMAND sh -c [[
    mount=$1 dir=$2 driver=$3
    shift 3
    seq 1 20000 | sed 's/.*/P&,43.0412,89.2520/' > "$dir/folder/in.csv"
    cp "$dir/folder/in.csv" "$dir/kept.csv"
    if ! why=$(sh "$mount" "$dir/folder" "$dir/mount"); then echo "skipped: $why"; exit 0; fi
    "$driver" "$@" "$dir/folder/in.csv" "$dir/mount/in.csv" >/dev/null 2>&1
    echo "mount-output $? $(cmp -s "$dir/kept.csv" "$dir/folder/in.csv" && echo kept)"
    "$driver" "$@" "$dir/mount/in.csv" "$dir/folder/in.csv" >/dev/null 2>&1
    echo "mount-input $? $(cmp -s "$dir/kept.csv" "$dir/folder/in.csv" && echo kept)"
    sh "$mount" -u "$dir/mount"
    ]] sh "${CMAKE_CURRENT_LIST_DIR}/../tests/support/sshfs_mount.sh" "${renumbered}" "${DRIVER}"
       ${to_utm} OUTPUT_VARIABLE ended TIMEOUT 60)
if(ended MATCHES "^skipped: ")
    string(STRIP "${ended}" ended)
    message(STATUS "renumbering_mount ${ended}")
elseif(NOT ended STREQUAL "mount-output 2 kept\nmount-input 2 kept\n")
    fail(renumbering_mount "[${ended}]")
endif()

# Regression: lines that another program added to the input while the driver converted it
# were read too (also its own output, through a path not recognised as the input). Lines
# named Q are added from the moment the output has begun until the driver ends; none of
# them may reach the output.
set(growing "${WORK}/growing.csv")
file(COPY_FILE "${big}" "${growing}")
file(REMOVE "${output}")
execute_process(COMMAND sh -c [[
    driver=$1 growing=$2 output=$3
    shift 3
    "$driver" "$@" "$growing" "$output" >/dev/null 2>&1 &
    pid=$!
    while [ ! -s "$output" ] && kill -0 $pid 2>/dev/null; do :; done
    added=0
    while kill -0 $pid 2>/dev/null; do
        echo "Q$added,43.0412,89.2520" >> "$growing"
        added=$((added + 1))
    done
    wait $pid
    echo "exit $? added $added"
    ]] sh "${DRIVER}" "${growing}" "${output}" ${to_utm} OUTPUT_VARIABLE ended TIMEOUT 120)
file(STRINGS "${output}" added_lines REGEX "^Q")
file(STRINGS "${output}" last_lines REGEX "^P2000000,")
if(NOT ended MATCHES "^exit 0 added [1-9]" OR added_lines OR NOT last_lines)
    list(LENGTH added_lines count)
    fail(growing_input "[${ended}], ${count} added lines in the output")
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
