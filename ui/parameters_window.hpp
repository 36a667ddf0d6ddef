// The Parameters window: the labelled parameters of one zone. At most one is open: the
// class's implicit instance, ImplicitInstance<ParametersWindow>(), is reused while it is
// open and made anew once it has been closed.
//
// No line of a zone's parameters wraps: where the font needs more room than the design gives,
// showing them widens the text area to its longest line and the window with it (its left
// edge stays, the design's margins are kept and the OK button stays centred under the text);
// parameters that fit bring back the design's size. Typing into the text area changes no size.
#pragma once

#include <string_view>

#include "platform/gui/window.hpp"

namespace plinmark {

class ParametersWindow : public SmallWindow {
public:
    static constexpr std::string_view kClassName = "ParametersWindow.ParametersWindow";
    std::string_view ClassName() const override { return kClassName; }

    TextArea& txtParameters() const;
    PushButton& PushButton1() const;

    // Closes the window.
    void PushButton1_Action(PushButton& sender);

    // Sizes the window to the text shown now, as a zone's parameters are shown.
    void FitText();

protected:
    void Layout() override;
    void CreateControls0() override;
};

} // namespace plinmark
