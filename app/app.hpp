// The application object and the start-up sequence of the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plinmark {

// The one application object. It implements none of the application's events and holds
// the program's version data.
class App {
public:
    static constexpr std::string_view kClassName = "App";
    static constexpr int kStageDevelopment = 0;

    App(); // Constructor: nothing to do

    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    int StageCode = 0;
    std::string ShortVersion;
    std::string LongVersion;
    std::string PackageInfo;

    // Whether the class implements the application event (asks the class registry).
    bool IsEventImplemented(std::string_view eventName) const;

    // Sets the version data, in this order: the four numbers, the stage code, then the
    // long version, short version and package texts.
    void _x_SetVersionData(int major, int minor, int bug, int nonRelease, int stage,
                           std::string_view longVersion, std::string_view shortVersion,
                           std::string_view packageInfo);
};

// The application object once the start-up has made it; nullptr before.
App* TheApp();

// Fetches the main window through its implicit-instance accessor: creates, lays out,
// fills and shows it. Keeps no reference of its own.
void MakeDefaultView();

// The start-up once the Qt run time exists: the application object, the default view made
// by makeDefaultView, then the event loop. Returns the process's exit code: the code given
// to Quit, 0 once the last window has been closed, and 1 when the start-up fails, after
// the error has been shown as a message box (the event loop is then not entered).
int Main(const std::function<void()>& makeDefaultView = MakeDefaultView);

// The whole program from the process entry: makes the Qt run time, runs Main and closes
// the windows still open before the run time ends. Returns the exit code.
int RunProgram(int& argc, char** argv);

} // namespace plinmark
