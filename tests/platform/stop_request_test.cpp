#include "platform/stop_request.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace plinmark {
namespace {

#ifdef _WIN32
constexpr int kStopSignals[] = {SIGINT, SIGTERM};

// The handler of signal now.
void (*actionOf(int signal))(int) {
    void (*const now)(int) = std::signal(signal, SIG_DFL);
    std::signal(signal, now);
    return now;
}

void setAction(int signal, void (*handler)(int)) {
    std::signal(signal, handler);
}
#else
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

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
#endif

extern "C" void countSignal(int) {}

// The scope's end puts back the actions it found, a handler of the program's own too, and
// gives the signal that asked to stop, once; a second scope while one lives is refused.
TEST(StopScope, ItsEndPutsBackWhatItFoundAndGivesTheSignalOnce) {
    for (const int signal : kStopSignals) {
        setAction(signal, countSignal);
    }
    {
        StopScope scope;
        EXPECT_THROW(StopScope(), std::logic_error);
        EXPECT_NE(actionOf(SIGTERM), countSignal);
        EXPECT_EQ(scope.End(), 0);
        for (const int signal : kStopSignals) {
            EXPECT_EQ(actionOf(signal), countSignal) << signal;
        }
    }
    {
        StopScope scope;
        std::raise(SIGINT);
        EXPECT_EQ(scope.End(), SIGINT);
        EXPECT_EQ(StopRequested(), 0);
        EXPECT_EQ(scope.End(), 0);
        EXPECT_EQ(actionOf(SIGTERM), countSignal);
        const StopScope next; // the first has ended
    }
    for (const int signal : kStopSignals) {
        setAction(signal, SIG_DFL);
    }
}

#ifndef _WIN32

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

// A read that waits (a terminal nobody reads, a stuck network file) returns at the first
// stop, so that the stop is honoured there, and is not taken up again by the system.
TEST(StopScope, AReadThatWaitsReturnsAtTheFirstStop) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const StopScope scope;
    const pthread_t reader = pthread_self();
    std::atomic<bool> returned = false;
    std::thread signaller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pthread_kill(reader, SIGTERM);
        // A read taken up again would wait for good: a byte ends it after five seconds.
        for (int i = 0; i < 500 && !returned; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const char byte = 'x';
        EXPECT_EQ(::write(pipeEnds[1], &byte, 1), 1);
    });
    char byte = 0;
    const ssize_t got = ::read(pipeEnds[0], &byte, 1);
    const int error = errno;
    returned = true;
    signaller.join();
    EXPECT_EQ(got, -1);
    EXPECT_EQ(error, EINTR);
    EXPECT_EQ(StopRequested(), SIGTERM);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

// After the report, the process dies by the signal that stopped it, as a shell expects; a
// report that cannot be written (a terminal nobody reads) holds it a second at most.
TEST(StopScope, EndByStopSignalDiesByTheSignal) {
    const auto waitsForGood = [] {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        std::_Exit(0); // still alive: the report held the end
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                StopScope scope;
                std::raise(signal);
                EndByStopSignal(scope.End());
            },
            testing::KilledBySignal(signal), "");
        EXPECT_EXIT(
            {
                StopScope scope;
                std::raise(signal);
                EndByStopSignal(scope.End(), waitsForGood);
            },
            testing::KilledBySignal(signal), "");
    }
}

#endif

} // namespace
} // namespace plinmark
