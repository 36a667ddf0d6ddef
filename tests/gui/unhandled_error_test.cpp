// The default handling of errors that no handler catches: what the message box says.
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/gui/services.hpp"
#include "platform/gui/unhandled_error.hpp"
#include "platform/gui/window.hpp"
#include "platform/text_stream.hpp"

namespace plinmark {
namespace {

// Regression: the user read "Unhandled std::runtime_error: No input file is chosen." and
// "Unhandled IOException 13: Permission denied", like a crash and without the file.
TEST(DescribeError, SpeaksPlainlyAndNamesTheFile) {
    const std::string unexpected = "An unexpected error stopped this action.";
    const std::filesystem::path survey =
        std::filesystem::path("data") / folderItemFromUtf8("S\u00fcd survey.csv");
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::string text;
    };
    const Case cases[] = {
        // A file is named as the window's name fields show it: without its folder.
        {"file_error",
         std::make_exception_ptr(IOException(13, "Permission denied", FileAction::Read, survey)),
         "Cannot read \"S\u00fcd survey.csv\": Permission denied (13)."},
        {"plain_runtime_error",
         std::make_exception_ptr(std::runtime_error("the window cannot be built")),
         "the window cannot be built"},
        {"toolkit_error", std::make_exception_ptr(GuiError("window class X is not registered")),
         "window class X is not registered"},
        {"library_error",
         std::make_exception_ptr(std::filesystem::filesystem_error(
             "status", std::make_error_code(std::errc::permission_denied))),
         unexpected},
        {"out_of_memory", std::make_exception_ptr(std::bad_alloc()), unexpected},
        {"not_an_exception", std::make_exception_ptr(42), unexpected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DescribeError(c.error), c.text);
    }
}

} // namespace
} // namespace plinmark
