// What the conversion writes to the main window: the four result fields and the modal
// message box. The main window implements it; tests record what it receives.
#pragma once

#include <string>

namespace plinmark {

enum class ResultField { txtToNorth, txtToEast, txtToConv, txtToScale };

class ConversionView {
public:
    virtual ~ConversionView() = default;
    virtual void setResultText(ResultField field, const std::string& text) = 0;
    virtual void setResultEnabled(ResultField field, bool enabled) = 0;
    // A modal message box with one text; returns once the user dismisses it.
    virtual void showMessage(const std::string& text) = 0;
};

} // namespace plinmark
