// What the stop requests need of the platform's signals: one back end per platform,
// stop_signals_posix.cpp and stop_signals_windows.cpp.
#pragma once

#include <memory>

#include "platform/stop_request.hpp"

namespace plinmark::detail {

// Gives every stop signal that is not ignored the handler that asks to stop: the first stop
// signal sets stopSignal and gives every stop signal that the handler holds its default
// action back. Returns the actions found, which PutBackActions puts back.
std::unique_ptr<FoundActions, PutBackActions> takeStopSignals();

// Ends the process by signal, with its default action, from any thread; on Windows it exits
// with 128 + signal.
[[noreturn]] void dieBySignal(int signal) noexcept;

// Makes a write beyond the file-size limit fail instead of ending the process.
void ignoreFileSizeSignal();

} // namespace plinmark::detail
