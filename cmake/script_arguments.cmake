# For the project's scripts run with cmake -P: stops with a message unless every variable
# named was given with -D.
function(plinmark_require_arguments)
    foreach(var IN LISTS ARGN)
        if(NOT DEFINED ${var})
            message(FATAL_ERROR "${var} is not set")
        endif()
    endforeach()
endfunction()
