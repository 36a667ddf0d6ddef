// The process entry: wWinMain in a Windows build, main elsewhere.
#include "app/app.hpp"

#ifdef _WIN32
#include <windows.h>

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    // The program reads no command line: the run time gets the program's name alone.
    static int argc = 1;
    static char name[] = "plinmark";
    static char* argv[] = {name, nullptr};
    return plinmark::RunProgram(argc, argv);
}
#else
int main(int argc, char** argv) {
    return plinmark::RunProgram(argc, argv);
}
#endif
