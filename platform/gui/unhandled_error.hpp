// The toolkit's default handling of errors that no handler catches: a modal message box
// naming the error, after which the program goes on.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace plinmark {

// The text shown for an error: for an IOException its number and message.
std::string DescribeError(std::exception_ptr error);

// Shows DescribeError(error) in the services' message box. Never throws.
void ShowUnhandledError(std::exception_ptr error) noexcept;

// Runs an event handler; an error that escapes it is shown and the program goes on.
template <class F> void RaiseEvent(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (...) {
        ShowUnhandledError(std::current_exception());
    }
}

} // namespace plinmark
