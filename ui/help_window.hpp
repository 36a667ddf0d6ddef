// The Help window: the program's help text, built afresh each time the window opens.
// A new window is made for every press of the main window's Help button.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/window.hpp"

namespace plinmark {

// The help text: 23 lines, each of lines 1 to 22 followed by EndOfLine, the last not.
std::string HelpText();

class HelpWindow : public SmallWindow {
public:
    static constexpr std::string_view kClassName = "HelpWindow.HelpWindow";
    std::string_view ClassName() const override { return kClassName; }

    TextArea& txtHelp() const;
    PushButton& btnOK() const;

    // Open of txtHelp: sets the help text, replacing whatever the area held.
    void txtHelp_Open(TextArea& sender);
    // Closes the window.
    void btnOK_Action(PushButton& sender);

protected:
    void Layout() override;
    void CreateControls0() override;
};

} // namespace plinmark
