// The stop signals on Windows: SIGINT (Ctrl+C) and SIGTERM, through the C run time's signal.
#include "platform/stop_signals.hpp"

#include <csignal>
#include <cstdlib>
#include <iterator>

namespace plinmark::detail {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};
constexpr int kStopSignalCount = static_cast<int>(std::size(kStopSignals));

extern "C" void requestStop(int signal) {
    if (stopSignal == 0) {
        stopSignal = signal;
    }
    // The stop has been asked for; a second signal may not wait for it. The run time has
    // given this signal its default action already; a signal that the scope left alone
    // (ignored) stays as it is.
    for (const int stop : kStopSignals) {
        if (std::signal(stop, SIG_DFL) == SIG_IGN) {
            std::signal(stop, SIG_IGN);
        }
    }
}

} // namespace

struct FoundActions {
    void (*action[kStopSignalCount])(int) = {};
    bool taken[kStopSignalCount] = {};
};

void PutBackActions::operator()(FoundActions* found) const noexcept {
    for (int i = 0; i < kStopSignalCount; ++i) {
        if (found->taken[i]) {
            std::signal(kStopSignals[i], found->action[i]);
        }
    }
    delete found;
}

std::unique_ptr<FoundActions, PutBackActions> takeStopSignals() {
    std::unique_ptr<FoundActions, PutBackActions> found(new FoundActions);
    for (int i = 0; i < kStopSignalCount; ++i) {
        found->action[i] = std::signal(kStopSignals[i], requestStop);
        if (found->action[i] == SIG_IGN) {
            std::signal(kStopSignals[i], SIG_IGN);
            continue;
        }
        found->taken[i] = true;
    }
    return found;
}

void dieBySignal(int signal) noexcept {
    std::_Exit(128 + signal);
}

void ignoreFileSizeSignal() {}

} // namespace plinmark::detail
