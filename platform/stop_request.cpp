#include "platform/stop_request.hpp"

#include <string>
#include <utility>

namespace plinmark {

namespace detail {
volatile std::sig_atomic_t stopSignal = 0;
} // namespace detail

namespace {

extern "C" void requestStop(int signal) {
    detail::stopSignal = signal;
}

} // namespace

void InstallStopHandlers() {
    for (const int signal : {SIGINT, SIGTERM}) {
#ifdef _WIN32
        std::signal(signal, requestStop);
#else
        // A signal that the process was started to ignore (a background job's SIGINT,
        // nohup) stays ignored.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) {
            continue;
        }
        // Restarted, not failed, are the reads and writes that a signal interrupts: the
        // work stops between two lines, never with an error of its own making.
        struct sigaction action {};
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
#endif
    }
}

void IgnoreFileSizeSignal() {
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

Stopped::Stopped(int signal, std::filesystem::path file)
    : std::runtime_error("stopped by signal " + std::to_string(signal)), Signal(signal),
      File(std::move(file)) {}

} // namespace plinmark
