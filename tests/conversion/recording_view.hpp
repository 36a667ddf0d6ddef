// The recording view of the conversion suite, and the shared catalogue and reference-point
// helpers its tests use.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "conversion/conversion_view.hpp"
#include "tests/support/reference_points.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark::test {

// Records everything the conversion writes to the window: the texts and flags of the result
// fields, the message boxes, and every call in order.
class RecordingView : public ConversionView {
public:
    void setResultText(ResultField field, const std::string& text) override {
        texts[field] = text;
        calls.push_back("text " + name(field) + " " + text);
    }
    void setResultEnabled(ResultField field, bool on) override {
        enabled[field] = on;
        calls.push_back(std::string(on ? "enable " : "disable ") + name(field));
    }
    void showMessage(const std::string& text) override {
        messages.push_back(text);
        calls.push_back("message " + text);
    }

    static std::string name(ResultField field) {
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

    std::map<ResultField, std::string> texts;
    std::map<ResultField, bool> enabled;
    std::vector<std::string> messages;
    std::vector<std::string> calls;
};

} // namespace plinmark::test
