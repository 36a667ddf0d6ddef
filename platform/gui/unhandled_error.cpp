#include "platform/gui/unhandled_error.hpp"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/gui/services.hpp"
#include "platform/gui/window.hpp"
#include "platform/text_stream.hpp"

namespace plinmark {

namespace {

constexpr char kUnexpectedError[] = "An unexpected error stopped this action.";

} // namespace

std::string DescribeError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const IOException& e) {
        if (e.File.empty()) {
            return DescribeFileError(e, std::nullopt);
        }
        return DescribeFileError(e, FolderItemName(e.File));
    } catch (const GuiError& e) {
        return e.what();
    } catch (const std::runtime_error& e) {
        // A plain runtime error is taken for the program's own too; any other kind derived
        // from it comes from a library and speaks its own language.
        if (typeid(e) == typeid(std::runtime_error)) {
            return e.what();
        }
        return kUnexpectedError;
    } catch (...) {
        return kUnexpectedError;
    }
}

void ShowUnhandledError(std::exception_ptr error) noexcept {
    try {
        Services().MessageDialogShow(DescribeError(error));
    } catch (...) {
        // Nothing is left to report it with.
    }
}

} // namespace plinmark
