#include "platform/stop_request.hpp"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/stop_signals.hpp"

namespace plinmark {

namespace detail {
volatile std::sig_atomic_t stopSignal = 0;
} // namespace detail

namespace {
// Whether a scope lives: the stop signals have one set of actions to take over.
bool scopeLives = false;
} // namespace

StopScope::StopScope() {
    if (scopeLives) {
        throw std::logic_error("A stop scope lives already: stop scopes do not nest.");
    }
    detail::stopSignal = 0;
    m_found = detail::takeStopSignals();
    scopeLives = true;
}

StopScope::~StopScope() {
    End();
}

int StopScope::End() noexcept {
    if (!m_found) {
        return 0;
    }
    // The actions go back first: a signal that comes before them still asks to stop and is
    // read below; one that comes after them has its own action.
    m_found.reset();
    const int signal = detail::stopSignal;
    detail::stopSignal = 0;
    scopeLives = false;
    return signal;
}

void EndByStopSignal(int signal, const std::function<void()>& report) {
    try {
        std::thread([signal] {
            std::this_thread::sleep_for(std::chrono::seconds(kStopReportSeconds));
            detail::dieBySignal(signal);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the report is written without a time limit.
    }
    if (report) {
        try {
            report();
        } catch (...) {
            // The end comes all the same.
        }
    }
    std::fflush(nullptr);
    detail::dieBySignal(signal);
}

void IgnoreFileSizeSignal() {
    detail::ignoreFileSizeSignal();
}

Stopped::Stopped(int signal, std::filesystem::path file, bool fileChanged)
    : std::runtime_error("stopped by signal " + std::to_string(signal)), Signal(signal),
      File(std::move(file)), FileChanged(fileChanged) {}

} // namespace plinmark
