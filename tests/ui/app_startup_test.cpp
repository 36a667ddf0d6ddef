// The start-up: the application object, the main window, the event loop and the exit code.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#ifndef _WIN32
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "app/app.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/window_fixture.hpp"
#include "ui/main_window.hpp"
#include "ui/thanks_window.hpp"

namespace plinmark {
namespace {

// Scripted services whose Quit also ends the event loop, as the real one does.
class QuittingServices : public test::ScriptedServices {
public:
    void Quit(int exitCode) override {
        ScriptedServices::Quit(exitCode);
        QCoreApplication::exit(exitCode);
    }
};

// A timer still pending when its test ends would fire in a later test's event loop, so
// every timer here belongs to an object that ends with the test: the fixture's watchdog,
// or a local context object declared after the variables its calls write to.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        // Ends a loop that a fault would leave running, and fails the test.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the event loop still ran after " << test::kWaitLimit.count() << " ms";
            QCoreApplication::exit(99);
        });
        watchdog.start(test::kWaitLimit);
    }
    void TearDown() override { test::closeAllWindows(); }

    QuittingServices services;
    ScopedGuiServices scope{services};
    QTimer watchdog;
};

TEST_F(StartUp, RunsUntilTheThanksWindowQuitsWithExitCodeZero) {
    int mainWindows = -1;
    QObject context;
    const int exitCode = Main([&] {
        MakeDefaultView();
        QTimer::singleShot(0, &context, [&] {
            // The loop runs with one main window, opened and filled before any input.
            mainWindows = test::countWindowsOf<winMain>();
            winMain& main = ImplicitInstance<winMain>();
            EXPECT_TRUE(main.isVisible());
            EXPECT_EQ(main.Param.size(), 151u);
            main.btnQuit().click();
            ThanksWindow* thanks = test::openWindowOf<ThanksWindow>();
            ASSERT_NE(thanks, nullptr);
            thanks->btnOK().click();
        });
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(mainWindows, 1);
    EXPECT_EQ(services.quits, std::vector<int>{0});
    EXPECT_TRUE(services.messages.empty());

    const App* app = TheApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->MajorVersion, 0);
    EXPECT_EQ(app->MinorVersion, 9);
    EXPECT_EQ(app->BugVersion, 5);
    EXPECT_EQ(app->NonReleaseVersion, 0);
    EXPECT_EQ(app->StageCode, App::kStageDevelopment);
    EXPECT_EQ(app->ShortVersion, "");
    EXPECT_EQ(app->LongVersion, "");
    EXPECT_EQ(app->PackageInfo, "");
    for (const char* event : {"Open", "Close", "CancelClose", "UnhandledException"}) {
        EXPECT_FALSE(app->IsEventImplemented(event)) << event;
    }
}

TEST_F(StartUp, ClosingTheLastWindowEndsWithExitCodeZero) {
    QObject context;
    const int exitCode = Main([&] {
        MakeDefaultView();
        QTimer::singleShot(0, &context, [] { ImplicitInstance<winMain>().close(); });
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(services.quits.empty());
    EXPECT_TRUE(services.messages.empty());
}

#ifndef _WIN32
// Regression: a batch written beyond the file-size limit (ulimit -f) ended the program with
// SIGXFSZ, its last line cut, before the write error could keep the whole lines.
TEST_F(StartUp, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
    std::signal(SIGXFSZ, SIG_DFL);
    QObject context;
    Main([&] {
        MakeDefaultView();
        QTimer::singleShot(0, &context, [] { ImplicitInstance<winMain>().close(); });
    });

    const test::ScratchFolder scratch;
    const int fd = ::open((scratch.folder / "big.csv").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const char line[] = "PT1, 123456.7890, 654321.0987\n";
    const ssize_t first = ::write(fd, line, sizeof line - 1);  // what fits below the limit
    const ssize_t second = ::write(fd, line, sizeof line - 1); // would end the process
    const int error = errno;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::close(fd);
    EXPECT_EQ(first, 16);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(error, EFBIG);
}
#endif

TEST_F(StartUp, AnErrorDuringStartUpIsShownAndEndsWithExitCodeOne) {
    bool loopRan = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] { loopRan = true; });
    const int exitCode = Main([] { throw std::runtime_error("the window cannot be built"); });
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find("the window cannot be built"), std::string::npos)
        << services.messages[0];
    EXPECT_FALSE(loopRan); // the event loop was never entered
}

} // namespace
} // namespace plinmark
