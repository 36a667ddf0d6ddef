# Widget tests of the Help, Thanks and Parameters windows, file selection, a batch run from
# the window, and the start-up.
set(PLINMARK_UI_WINDOW_TESTS
    small_windows_test.cpp
    file_selection_test.cpp
    parameters_test.cpp
    end_to_end_test.cpp
    app_startup_test.cpp
)

# The start-up test needs the application library; it is the only target of this folder
# that links it.
if(TARGET plinmark_app)
    link_libraries(plinmark_app)
endif()

# A link-time seam for the file-selection test: GNU ld's --wrap routes the trial open and
# create through the test, which can make them fail with an empty error text (no real
# file error has one). Elsewhere that one test is left out.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_definitions(PLINMARK_TEST_STREAM_SEAM)
    add_link_options(
        "LINKER:--wrap=_ZN8plinmark15TextInputStream4OpenERKNSt10filesystem7__cxx114pathE"
        "LINKER:--wrap=_ZN8plinmark16TextOutputStream6CreateERKNSt10filesystem7__cxx114pathE")
endif()
