// Process signals for long file work: a request to stop, which a batch honours between two
// lines, and a file-size limit that fails a write instead of ending the process.
#pragma once

#include <csignal>
#include <filesystem>
#include <stdexcept>

namespace plinmark {

namespace detail {
// The signal that asked to stop, or 0; written only by the handlers and by StopScope.
extern volatile std::sig_atomic_t stopSignal;
} // namespace detail

// While a StopScope lives, SIGINT, SIGTERM and SIGHUP (on Windows SIGINT, Ctrl+C, and
// SIGTERM) no longer end the process at once: the first of them asks the work under way to
// stop (StopRequested), which ends at the next line, or at once where a read or a write waits,
// with whole lines only. From that signal on every stop signal has its default action again,
// so a second one ends the process whatever it waits in. A signal that the process was
// started to ignore (nohup, a background job's SIGINT) stays ignored. The scope's end puts
// back the actions it found and forgets a request. Scopes do not nest.
class StopScope {
public:
    StopScope();
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;
};

// The signal that asked to stop, or 0. Cheap: one read of a flag, asked once per line.
inline int StopRequested() noexcept {
    return detail::stopSignal;
}

// Ends the process as the stop signal would have ended it had it not been asked to wait:
// by that signal, with its default action, so that a shell running a loop of batches sees a
// child killed by it and stops the loop too. Windows has no such death: the process exits
// with 128 + the signal number.
[[noreturn]] void EndByStopSignal(int signal);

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
