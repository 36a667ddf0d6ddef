#include "platform/gui/unhandled_error.hpp"

#include <string>
#include <typeinfo>

#if defined(__GNUG__)
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#endif

#include "platform/gui/services.hpp"
#include "platform/text_stream.hpp"

namespace plinmark {

namespace {

// The error's class as written in the source, without the program's namespace.
std::string typeName(const std::type_info& type) {
    std::string name = type.name();
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) {
        name = demangled.get();
    }
#endif
    const std::string ownNamespace = "plinmark::";
    if (name.rfind(ownNamespace, 0) == 0) {
        name.erase(0, ownNamespace.size());
    }
    return name;
}

} // namespace

std::string DescribeError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const IOException& e) {
        return "Unhandled IOException " + std::to_string(e.ErrorNumber) + ": " + e.Message;
    } catch (const std::exception& e) {
        return "Unhandled " + typeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "Unhandled error of an unknown kind";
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
