# Widget tests of the main window.
set(PLINMARK_UI_MAIN_TESTS
    main_window_test.cpp
)
