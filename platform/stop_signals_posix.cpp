// The stop signals on Linux and other POSIX systems: SIGINT, SIGTERM and SIGHUP, through
// sigaction.
#include "platform/stop_signals.hpp"

#include <cstdlib>
#include <iterator>

#include <pthread.h>
#include <signal.h>

namespace plinmark::detail {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kStopSignalCount = static_cast<int>(std::size(kStopSignals));

void setDefault(int signal) noexcept {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

extern "C" void requestStop(int signal) {
    if (stopSignal == 0) {
        stopSignal = signal;
    }
    // The stop has been asked for; a second signal may not wait for it. A signal that the
    // scope left alone (ignored) stays as it is.
    for (const int stop : kStopSignals) {
        struct sigaction now {};
        if (sigaction(stop, nullptr, &now) == 0 && now.sa_handler == requestStop) {
            setDefault(stop);
        }
    }
}

} // namespace

struct FoundActions {
    struct sigaction action[kStopSignalCount];
    bool taken[kStopSignalCount] = {};
};

void PutBackActions::operator()(FoundActions* found) const noexcept {
    for (int i = 0; i < kStopSignalCount; ++i) {
        if (found->taken[i]) {
            sigaction(kStopSignals[i], &found->action[i], nullptr);
        }
    }
    delete found;
}

std::unique_ptr<FoundActions, PutBackActions> takeStopSignals() {
    std::unique_ptr<FoundActions, PutBackActions> found(new FoundActions);
    for (int i = 0; i < kStopSignalCount; ++i) {
        if (sigaction(kStopSignals[i], nullptr, &found->action[i]) != 0 ||
            found->action[i].sa_handler == SIG_IGN) {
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
        sigaction(kStopSignals[i], &action, nullptr);
        found->taken[i] = true;
    }
    return found;
}

void dieBySignal(int signal) noexcept {
    setDefault(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // Not reached: the default action of every stop signal ends the process.
    std::_Exit(128 + signal);
}

void ignoreFileSizeSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace plinmark::detail
