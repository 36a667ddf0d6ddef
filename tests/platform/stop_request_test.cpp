#include "platform/stop_request.hpp"

#include <gtest/gtest.h>

#include <csignal>

#ifndef _WIN32
#include <signal.h>
#endif

namespace plinmark {
namespace {

#ifndef _WIN32

// The handler of signal now.
void (*actionOf(int signal))(int) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

void setAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// The first stop signal asks for the stop and gives every stop signal its default action
// back, so a second one ends the process whatever it waits in; a signal ignored from the
// start stays ignored throughout, and the scope's end puts back what it found.
TEST(StopScope, TheFirstSignalAsksToStopAndASecondWouldEndTheProcess) {
    setAction(SIGHUP, SIG_IGN); // as under nohup
    {
        const StopScope scope;
        EXPECT_EQ(StopRequested(), 0);
        EXPECT_NE(actionOf(SIGINT), SIG_DFL);
        EXPECT_NE(actionOf(SIGTERM), SIG_DFL);
        EXPECT_EQ(actionOf(SIGHUP), SIG_IGN);

        std::raise(SIGTERM);
        EXPECT_EQ(StopRequested(), SIGTERM);
        EXPECT_EQ(actionOf(SIGINT), SIG_DFL);
        EXPECT_EQ(actionOf(SIGTERM), SIG_DFL);
        EXPECT_EQ(actionOf(SIGHUP), SIG_IGN);
    }
    EXPECT_EQ(StopRequested(), 0);
    EXPECT_EQ(actionOf(SIGINT), SIG_DFL);
    EXPECT_EQ(actionOf(SIGHUP), SIG_IGN);
    setAction(SIGHUP, SIG_DFL);

    // SIGHUP, a closed terminal, is a stop like the others; the first signal is the one kept.
    {
        const StopScope scope;
        std::raise(SIGHUP);
        EXPECT_EQ(StopRequested(), SIGHUP);
    }
}

// After the report, the process dies by the signal that stopped it, as a shell expects.
TEST(StopScope, EndByStopSignalDiesByTheSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                const StopScope scope;
                std::raise(signal);
                EndByStopSignal(StopRequested());
            },
            testing::KilledBySignal(signal), "");
    }
}

#endif

} // namespace
} // namespace plinmark
