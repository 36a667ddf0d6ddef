// Process signals for long file work: a request to stop, which a batch honours between two
// lines, and a file-size limit that fails a write instead of ending the process.
#pragma once

#include <csignal>
#include <filesystem>
#include <stdexcept>

namespace plinmark {

namespace detail {
// The signal that asked to stop, or 0; written only by the handlers.
extern volatile std::sig_atomic_t stopSignal;
} // namespace detail

// From now on SIGINT and SIGTERM (Ctrl+C on Windows) no longer end the process at once:
// they ask the work under way to stop (StopRequested), which then ends as a write error
// does, with whole lines only. A second signal does the same; the process ends when the
// work has stopped. A signal that the process was started to ignore stays ignored.
void InstallStopHandlers();

// The signal that asked to stop, or 0. Cheap: one read of a flag, asked once per line.
inline int StopRequested() noexcept {
    return detail::stopSignal;
}

// A write beyond the file-size limit (ulimit -f) fails with EFBIG, which the streams handle
// by keeping the whole lines, instead of ending the process with SIGXFSZ before any of it
// runs. Nothing to do on Windows, which has no such signal.
void IgnoreFileSizeSignal();

// Work on file that stopped at a signal's request, after closing file with whole lines.
class Stopped : public std::runtime_error {
public:
    Stopped(int signal, std::filesystem::path file);
    int Signal;
    std::filesystem::path File;
};

} // namespace plinmark
