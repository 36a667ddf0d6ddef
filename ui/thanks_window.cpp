#include "ui/thanks_window.hpp"

#include "platform/gui/services.hpp"

namespace plinmark {

// Stored whole, with the text area's own line break.
const std::string_view kThanksText =
    "Thank you for using Plinmark.\n"
    "\n"
    "Please send comments, suggestions or corrections to the Plinmark maintainers.";

namespace {

const bool kRegistered =
    (RegisterWindowClass(ThanksWindow::kClassName, {"Layout", "CreateControls"}), true);

constexpr WindowDesign kThanksWindow{
    .title = "Thanks!",
    .width = 300,
    .height = 140,
    .minWidth = 64,
    .minHeight = 64,
    .maxWidth = 32000,
    .maxHeight = 32000,
    .kind = WindowKind::MovableModal,
    .resizable = false,
    .closeBox = true,
    .minimizeBox = false,
    .maximizeBox = false,
    .visible = true,
};

constexpr unsigned kThanksFlags = Flag::ReadOnly | Flag::AlignCenter | Flag::NoBorder;

// clang-format off
const ControlDesign kThanksControls[] = {
//   name         class             group  left top  width height  text         shown enabled tab stop  flags
    {"txtThanks", Kind::TextArea,   "",    20,  20,  260,  82,     kThanksText, true, true,   0,  true, kThanksFlags, kBlackOnWhite},
    {"btnOK",     Kind::PushButton, "",    110, 106, 80,   22,     "OK",        true, true,   1,  true, Flag::DefaultButton},
};
// clang-format on

const EventBinding<ThanksWindow> kThanksBindings[] = {
    {"btnOK", &ThanksWindow::btnOK_Action},
};

} // namespace

TextArea& ThanksWindow::txtThanks() const {
    return ControlByName<TextArea>("txtThanks");
}

PushButton& ThanksWindow::btnOK() const {
    return ControlByName<PushButton>("btnOK");
}

void ThanksWindow::btnOK_Action(PushButton& /*sender*/) {
    Services().Quit(0);
}

void ThanksWindow::Layout() {
    ApplyWindowDesign(kThanksWindow);
}

// The Thanks window's own controls, in table order, with their handlers. The CreateControls
// body that the small windows share (SmallWindow) calls it.
void ThanksWindow::CreateControls0() {
    BuildControls<ThanksWindow>(kThanksControls, kThanksBindings);
}

} // namespace plinmark
