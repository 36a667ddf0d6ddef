// Process signals for long file work: a request to stop, which a batch honours between two
// lines, and a file-size limit that fails a write instead of ending the process.
#pragma once

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace plinmark {

namespace detail {
// The signal that asked to stop, or 0; written only by the handlers and by StopScope.
extern volatile std::sig_atomic_t stopSignal;
// The actions of the stop signals that a scope found; letting go of them puts them back
// (stop_signals.hpp).
struct FoundActions;
struct PutBackActions {
    void operator()(FoundActions* found) const noexcept;
};
} // namespace detail

// While a StopScope lives, SIGINT, SIGTERM and SIGHUP (on Windows SIGINT, Ctrl+C, and
// SIGTERM) no longer end the process at once: the first of them asks the work under way to
// stop (StopRequested), which ends at the next line, or at once where a read or a write waits,
// with whole lines only. From that signal on every stop signal has its default action again,
// so a second one ends the process whatever it waits in. A signal that the process was
// started to ignore (nohup, a background job's SIGINT) stays ignored.
//
// There is one set of stop signals, so one scope at a time: a second scope while one lives
// raises std::logic_error. The scope ends once, at End or else when it goes: it puts back the
// actions it found and forgets the request.
class StopScope {
public:
    StopScope();
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

    // Ends the scope now, before anything that may wait for the user or for a terminal (a
    // closing message), so that a stop signal from here on ends the process at once. Gives
    // the signal that asked to stop while the scope lived, or 0: the caller reports what was
    // done and then ends by it (EndByStopSignal). 0 once the scope has ended.
    int End() noexcept;

private:
    std::unique_ptr<detail::FoundActions, detail::PutBackActions> m_found;
};

// The signal that asked to stop, or 0. Cheap: one read of a flag, asked once per line.
inline int StopRequested() noexcept {
    return detail::stopSignal;
}

// How long the report of a stop may take before the process ends without it.
inline constexpr int kStopReportSeconds = 1;

// Ends the process as the stop signal would have ended it had it not been asked to wait:
// report runs first (it says what was done), then the process dies by that signal with its
// default action, so that a shell running a loop of batches sees a child killed by it and
// stops the loop too. A report that cannot be written (a terminal that nobody reads, paused
// or full) does not hold the end: kStopReportSeconds after the call the process dies by the
// signal wherever it waits. Windows has no such death: the process exits with 128 + the
// signal number.
[[noreturn]] void EndByStopSignal(int signal, const std::function<void()>& report = {});

// A write beyond the file-size limit (ulimit -f) fails with EFBIG, which the streams handle
// by keeping the whole lines, instead of ending the process with SIGXFSZ before any of it
// runs. Nothing to do on Windows, which has no such signal.
void IgnoreFileSizeSignal();

// Work on file that stopped at a signal's request. When fileChanged, file was closed with
// the whole lines written before the stop; otherwise it was not touched at all.
class Stopped : public std::runtime_error {
public:
    Stopped(int signal, std::filesystem::path file, bool fileChanged);
    int Signal;
    std::filesystem::path File;
    bool FileChanged;
};

} // namespace plinmark
