#include "app/app.hpp"

#include <exception>
#include <memory>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/gui/unhandled_error.hpp"
#include "platform/gui/window.hpp"
#include "platform/stop_request.hpp"
#include "plinmark_version.hpp"
#include "ui/main_window.hpp"

namespace plinmark {

namespace {

// The class record of the application class: it implements no event.
const bool kRegistered = (RegisterWindowClass(App::kClassName, {}), true);

// The application object, kept until the process ends.
std::unique_ptr<App>& appObject() {
    static std::unique_ptr<App> app;
    return app;
}

void RuntimeRegisterAppObject(std::unique_ptr<App> app) {
    appObject() = std::move(app);
}

// Qt 6 always scales for high-resolution displays, per monitor.
void SetSupportsHiDPI(bool /*supported*/) {}

// The program registers no document file types and no menu handlers.
void InitFileTypes() {}
void ApplicationAddMenuHandlers() {}

void NewAppInstance() {
    auto app = std::make_unique<App>();
    app->_x_SetVersionData(version::kMajor, version::kMinor, version::kBug, 0,
                           App::kStageDevelopment, "", "", "");
    RuntimeRegisterAppObject(std::move(app));
}

void EarlyStartup() {
    // A batch that writes beyond the file-size limit then fails its write and keeps its
    // whole lines, instead of the process ending with the last line cut.
    IgnoreFileSizeSignal();
    SetSupportsHiDPI(true);
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
}

} // namespace

App::App() = default;

bool App::IsEventImplemented(std::string_view eventName) const {
    return RuntimeIsEventHandled(kClassName, eventName);
}

void App::_x_SetVersionData(int major, int minor, int bug, int nonRelease, int stage,
                            std::string_view longVersion, std::string_view shortVersion,
                            std::string_view packageInfo) {
    MajorVersion = major;
    MinorVersion = minor;
    BugVersion = bug;
    NonReleaseVersion = nonRelease;
    StageCode = stage;
    LongVersion = longVersion;
    ShortVersion = shortVersion;
    PackageInfo = packageInfo;
}

App* TheApp() {
    return appObject().get();
}

void MakeDefaultView() {
    ImplicitInstance<winMain>();
}

int Main(const std::function<void()>& makeDefaultView) {
    try {
        EarlyStartup();
        makeDefaultView(); // the late start-up
        return QApplication::exec();
    } catch (...) {
        ShowUnhandledError(std::current_exception());
        return 1;
    }
}

int RunProgram(int& argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Plinmark");
    const int exitCode = Main();
    // Windows still open after Quit go before the run time does; a window with a parent
    // goes with its parent.
    std::vector<QPointer<QWidget>> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        open.emplace_back(widget);
    }
    for (const QPointer<QWidget>& widget : open) {
        if (!widget.isNull() && widget->parentWidget() == nullptr) {
            delete widget.data();
        }
    }
    return exitCode;
}

} // namespace plinmark
