#include "platform/stop_request.hpp"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#ifndef _WIN32
#include <signal.h>
#include <unistd.h>
#endif

namespace plinmark {

namespace detail {
volatile std::sig_atomic_t stopSignal = 0;
} // namespace detail

namespace {

#ifdef _WIN32
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
using SavedAction = void (*)(int);
#else
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
using SavedAction = struct sigaction;
#endif
constexpr int kStopSignalCount = static_cast<int>(std::size(kStopSignals));

// The actions a scope found, and which of the signals it handles (not those ignored).
SavedAction saved[kStopSignalCount];
volatile std::sig_atomic_t handled[kStopSignalCount] = {};

void setDefault(int signal) {
#ifdef _WIN32
    std::signal(signal, SIG_DFL);
#else
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
#endif
}

extern "C" void requestStop(int signal) {
    if (detail::stopSignal == 0) {
        detail::stopSignal = signal;
    }
    // The stop has been asked for; a second signal may not wait for it.
    for (int i = 0; i < kStopSignalCount; ++i) {
        if (handled[i] != 0) {
            setDefault(kStopSignals[i]);
        }
    }
}

} // namespace

StopScope::StopScope() {
    detail::stopSignal = 0;
    for (int i = 0; i < kStopSignalCount; ++i) {
        const int signal = kStopSignals[i];
#ifdef _WIN32
        saved[i] = std::signal(signal, requestStop);
        if (saved[i] == SIG_IGN) {
            std::signal(signal, SIG_IGN);
            continue;
        }
#else
        if (sigaction(signal, nullptr, &saved[i]) != 0 || saved[i].sa_handler == SIG_IGN) {
            continue;
        }
        // Not restarted: a read or a write that waits (a terminal nobody reads, a stuck
        // network file) returns, and the stop is honoured there. Each stop signal is held
        // back while the handler runs, so the handler ends before the next one acts.
        struct sigaction action {};
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        for (const int other : kStopSignals) {
            sigaddset(&action.sa_mask, other);
        }
        action.sa_flags = 0;
        sigaction(signal, &action, nullptr);
#endif
        handled[i] = 1;
    }
}

StopScope::~StopScope() {
    for (int i = 0; i < kStopSignalCount; ++i) {
        if (handled[i] != 0) {
            handled[i] = 0;
#ifdef _WIN32
            std::signal(kStopSignals[i], saved[i]);
#else
            sigaction(kStopSignals[i], &saved[i], nullptr);
#endif
        }
    }
    detail::stopSignal = 0;
}

void EndByStopSignal(int signal) {
    std::fflush(nullptr);
#ifdef _WIN32
    std::exit(128 + signal);
#else
    setDefault(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // Still here: the signal was ignored from the start, which the scope left as it was.
    std::_Exit(128 + signal);
#endif
}

void IgnoreFileSizeSignal() {
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

Stopped::Stopped(int signal, std::filesystem::path file, bool fileChanged)
    : std::runtime_error("stopped by signal " + std::to_string(signal)), Signal(signal),
      File(std::move(file)), FileChanged(fileChanged) {}

} // namespace plinmark
