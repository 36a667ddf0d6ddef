// What the conversion writes to the main window: the four result fields, the modal
// message box and the outcome of a request. The main window implements it; tests record what it
// receives.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace plinmark {

// What one press of Convert came to: carried out, or refused before any file was changed.
// Errors of files are no outcome: they escape as IOException.
struct ConvertOutcome {
    enum class Kind { Converted, Refused };
    Kind kind = Kind::Converted;
    std::int64_t points = 0;  // lines of a batch converted
    std::int64_t skipped = 0; // lines of a batch skipped for having fewer than three fields
    // The text shown: a batch's closing message or the refusal; empty for a typed point,
    // whose results are in the result fields.
    std::string message;

    static ConvertOutcome refused(std::string message) {
        return {Kind::Refused, 0, 0, std::move(message)};
    }
};

enum class ResultField { txtToNorth, txtToEast, txtToConv, txtToScale };

class ConversionView {
public:
    virtual ~ConversionView() = default;
    virtual void setResultText(ResultField field, const std::string& text) = 0;
    virtual void setResultEnabled(ResultField field, bool enabled) = 0;
    // A modal message box with one text; returns once the user dismisses it.
    virtual void showMessage(const std::string& text) = 0;
    // Shows what a press of Convert came to: its text, if any, in the message box.
    virtual void showOutcome(const ConvertOutcome& outcome) {
        if (!outcome.message.empty()) {
            showMessage(outcome.message);
        }
    }
};

} // namespace plinmark
