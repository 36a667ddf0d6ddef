/*
 * Keeps the latest text and enabled flag for each result field, every message and outcome, and one
 * line per call in call order, so a test can check both the end state and the sequence;
 * showOutcome records the outcome first and then defers to the base class to display it.
 */
#include "tests/support/recording_view.hpp"

namespace plinmark::test {

void RecordingView::setResultText(ResultField field, const std::string& text) {
    texts[field] = text;
    calls.push_back("text " + name(field) + " " + text);
}

void RecordingView::setResultEnabled(ResultField field, bool on) {
    enabled[field] = on;
    calls.push_back(std::string(on ? "enable " : "disable ") + name(field));
}

void RecordingView::showMessage(const std::string& text) {
    messages.push_back(text);
    calls.push_back("message " + text);
}

void RecordingView::showOutcome(const ConvertOutcome& outcome) {
    outcomes.push_back(outcome);
    ConversionView::showOutcome(outcome);
}

// An enum value outside the four cases falls through to "?" instead of leaving the function
// without a return.
std::string RecordingView::name(ResultField field) {
    switch (field) {
    case ResultField::txtToNorth:
        return "txtToNorth";
    case ResultField::txtToEast:
        return "txtToEast";
    case ResultField::txtToConv:
        return "txtToConv";
    case ResultField::txtToScale:
        return "txtToScale";
    }
    return "?";
}

} // namespace plinmark::test
