set(PLINMARK_UI_MAIN_SOURCES main_window.cpp main_window.hpp)
