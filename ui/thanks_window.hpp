// The Thanks window: the thank-you text and the OK button that ends the program.
// A new window is made for every press of the main window's Quit button; its close box
// only closes it.
#pragma once

#include <string_view>

#include "platform/gui/window.hpp"

namespace plinmark {

// The thank-you text as the window shows it: two lines with an empty line between them,
// no line break after the last.
extern const std::string_view kThanksText;

class ThanksWindow : public SmallWindow {
public:
    static constexpr std::string_view kClassName = "ThanksWindow.ThanksWindow";
    std::string_view ClassName() const override { return kClassName; }

    TextArea& txtThanks() const;
    PushButton& btnOK() const;

    // Ends the application with exit code 0.
    void btnOK_Action(PushButton& sender);

protected:
    void Layout() override;
    void CreateControls0() override;
};

} // namespace plinmark
