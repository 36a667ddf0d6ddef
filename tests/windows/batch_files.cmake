# Runs the Windows batch driver under Wine on the paths that Windows gives one file, and on
# names outside the ANSI code page:
#   cmake -DWINDOWS_BATCH=<plinmark-batch.exe> -DEMULATOR=<wine-run.sh;WINE;PREFIX>
#         -DWORK=<scratch> -P batch_files.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_arguments.cmake)
plinmark_require_arguments(WINDOWS_BATCH EMULATOR WORK)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(point "P1,43.0412,89.2520\n")
set(to_utm Geodetic - Meters UTM 16 Meters)

# run(PREFIX ARGS...): the driver with ARGS, in a UTF-8 locale, which is how Wine reads the
# names that the command line passes; sets PREFIX_status, PREFIX_out and PREFIX_err.
function(run prefix)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LANG=C.UTF-8 LC_ALL=C.UTF-8 ${EMULATOR}
                            "${WINDOWS_BATCH}" ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    set(${prefix}_status "${status}" PARENT_SCOPE)
    set(${prefix}_out "${out}" PARENT_SCOPE)
    set(${prefix}_err "${err}" PARENT_SCOPE)
endfunction()

# expect_input_kept(NAME INPUT OUTPUT INPUT_FILE): OUTPUT is refused as the input INPUT, and
# INPUT_FILE, the input as Linux names it, keeps its point.
function(expect_input_kept name input output input_file)
    run(kept ${to_utm} "${input}" "${output}")
    file(READ "${input_file}" now)
    if(NOT kept_status EQUAL 2 OR NOT kept_err MATCHES "The output file is the input file"
       OR NOT now STREQUAL point)
        message(SEND_ERROR "${name}: exit ${kept_status}, stderr [${kept_err}], "
                           "input now [${now}]")
    endif()
endfunction()

# The folder as Wine's drive Z: (the root of the file system) names it.
string(REPLACE "/" "\\" work_z "Z:${WORK}")

# A second drive letter for the same folder, in the prefix that the emulator runs in.
list(GET EMULATOR 2 prefix)
set(letter "")
foreach(candidate y x w v u t)
    if(NOT EXISTS "${prefix}/dosdevices/${candidate}:")
        set(letter ${candidate})
        break()
    endif()
endforeach()
if(NOT letter)
    message(FATAL_ERROR "no free drive letter in ${prefix}")
endif()
file(CREATE_LINK "${WORK}" "${prefix}/dosdevices/${letter}:" SYMBOLIC)
string(TOUPPER "${letter}" drive)
string(TOUPPER "${work_z}" work_z_upper)

# Regression: the output was compared with the input by path, and these were taken for
# other files: the input was emptied and the batch reported as completed.
set(aliases
    "${drive}:\\in.csv"               # the second drive letter
    "\\\\?\\${work_z}\\in.csv"        # the \\?\ form
    "\\\\.\\${work_z}\\in.csv"        # the \\.\ form
    "${work_z_upper}\\IN.CSV"         # letter case
    "${work_z}\\in.csv."              # a trailing dot
)
foreach(alias IN LISTS aliases)
    file(WRITE "${WORK}/in.csv" "${point}")
    expect_input_kept("output ${alias}" "${work_z}\\in.csv" "${alias}" "${WORK}/in.csv")
endforeach()
file(REMOVE "${prefix}/dosdevices/${letter}:")

# Regression: a hard link to the input reached through another drive letter, whose volume
# serial number Wine takes from the drive, was taken for another file and the input emptied.
set(drive_c_folder "${prefix}/drive_c/plinmark-batch-files")
file(MAKE_DIRECTORY "${drive_c_folder}")
file(WRITE "${drive_c_folder}/in.csv" "${point}")
file(REMOVE "${WORK}/hard link.csv")
file(CREATE_LINK "${drive_c_folder}/in.csv" "${WORK}/hard link.csv" RESULT linked)
if(linked EQUAL 0)
    expect_input_kept("hard link on another drive" "C:\\plinmark-batch-files\\in.csv"
                      "${work_z}\\hard link.csv" "${drive_c_folder}/in.csv")
else()
    message(STATUS "hard link on another drive skipped: ${linked}")
endif()
file(REMOVE_RECURSE "${drive_c_folder}")
file(REMOVE "${WORK}/hard link.csv")

# Regression: the names were read in the ANSI code page: the full-width name overwrote
# other.csv, and the Chinese one failed as "??.csv".
file(WRITE "${WORK}/in.csv" "${point}")
file(WRITE "${WORK}/other.csv" "kept\n")
foreach(name "ｏｔｈｅｒ.csv" "測量.csv")
    run(name ${to_utm} "${work_z}\\in.csv" "${work_z}\\${name}")
    if(NOT name_status EQUAL 0 OR NOT EXISTS "${WORK}/${name}")
        message(SEND_ERROR "${name}: exit ${name_status}, stderr [${name_err}]")
    endif()
endforeach()
file(GLOB written RELATIVE "${WORK}" "${WORK}/*")
list(SORT written)
set(expected "in.csv;other.csv;ｏｔｈｅｒ.csv;測量.csv")
list(SORT expected)
file(READ "${WORK}/other.csv" other)
if(NOT written STREQUAL expected OR NOT other STREQUAL "kept\n")
    message(SEND_ERROR "files [${written}], expected [${expected}]; other.csv [${other}]")
endif()
# A file named in a message is named in UTF-8, as it was typed.
run(missing ${to_utm} "${work_z}\\測量-missing.csv" "${work_z}\\out.csv")
if(NOT missing_status EQUAL 1 OR NOT missing_err MATCHES "Cannot open \"[^\"]*測量-missing.csv\"")
    message(SEND_ERROR "missing input: exit ${missing_status}, stderr [${missing_err}]")
endif()

# Regression: the closing message went through a text-mode stream: CR CR LF. Read from a
# file, byte for byte (execute_process's own output drops CRs).
execute_process(COMMAND ${EMULATOR} "${WINDOWS_BATCH}" ${to_utm} "${work_z}\\in.csv"
                        "${work_z}\\out.csv"
                OUTPUT_FILE "${WORK}/closing.txt" RESULT_VARIABLE status TIMEOUT 60)
file(READ "${WORK}/closing.txt" closing HEX)
string(HEX "Conversion completed.\r\n1 points processed.\r\n" expected)
if(NOT status EQUAL 0 OR NOT closing STREQUAL expected)
    message(SEND_ERROR "closing message: exit ${status}, bytes ${closing}, expected ${expected}")
endif()

file(REMOVE_RECURSE "${WORK}")
