# The Help and Thanks windows.
set(PLINMARK_UI_WINDOW_SOURCES
    help_window.cpp
    thanks_window.cpp
)
