// The toolkit's default handling of errors that no handler catches: a modal message box
// that says what went wrong in plain words, after which the program goes on.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace plinmark {

// The text shown for an error. The program's own errors (GuiError, a plain
// std::runtime_error) show their own text; an IOException says what was being done, to
// which file (by its name without the folder, as the window's name fields show it), with
// the system's message and number:
//   Cannot read "survey.csv": Permission denied (13).
// Any other error shows one plain sentence.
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
