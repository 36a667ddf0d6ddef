// A conversion view that records what the conversion writes to the window.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "conversion/conversion_view.hpp"

namespace plinmark::test {

// Records the texts and flags of the result fields, the message boxes, and every call in
// order ("text txtToNorth 1.0000 m", "enable txtToConv", "message ..."), and the
// outcomes of the requests.
class RecordingView : public ConversionView {
public:
    void setResultText(ResultField field, const std::string& text) override;
    void setResultEnabled(ResultField field, bool on) override;
    void showMessage(const std::string& text) override;
    // Records the outcome, then shows it as the window does.
    void showOutcome(const ConvertOutcome& outcome) override;

    // The field's control name.
    static std::string name(ResultField field);

    std::map<ResultField, std::string> texts;
    std::map<ResultField, bool> enabled;
    std::vector<std::string> messages;
    std::vector<ConvertOutcome> outcomes;
    std::vector<std::string> calls;
};

} // namespace plinmark::test
