#include "ui/parameters_window.hpp"

#include <algorithm>
#include <string>

#include <QSize>

namespace plinmark {

namespace {

const bool kRegistered =
    (RegisterWindowClass(ParametersWindow::kClassName, {"Layout", "CreateControls"}), true);

constexpr WindowDesign kParametersWindow{
    .title = "Parameters",
    .width = 232,
    .height = 250,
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

constexpr Look kBlackText(0, 0x000000);
constexpr unsigned kParametersFlags = Flag::NoBorder | Flag::Transparent;

// clang-format off
const ControlDesign kParametersControls[] = {
//   name             class             group  left top  width height  text  shown enabled tab stop  flags
    {"txtParameters", Kind::TextArea,   "",    10,  11,  209,  198,    "",   true, true,   0,  true, kParametersFlags, kBlackText},
    {"PushButton1",   Kind::PushButton, "",    76,  221, 80,   22,     "OK", true, true,   1,  true, Flag::DefaultButton},
};
// clang-format on

const EventBinding<ParametersWindow> kParametersBindings[] = {
    {"PushButton1", &ParametersWindow::PushButton1_Action},
};

// The rows of the text area and the OK button, which the fitting widens and moves.
const ControlDesign& kTextRow = kParametersControls[0];
const ControlDesign& kOkRow = kParametersControls[1];

} // namespace

TextArea& ParametersWindow::txtParameters() const {
    return ControlByName<TextArea>("txtParameters");
}

PushButton& ParametersWindow::PushButton1() const {
    return ControlByName<PushButton>("PushButton1");
}

void ParametersWindow::PushButton1_Action(PushButton& /*sender*/) {
    Close();
}

void ParametersWindow::Layout() {
    ApplyWindowDesign(kParametersWindow);
}

// The Parameters window's own controls, in table order, with their handlers. The CreateControls
// body that the small windows share (SmallWindow) calls it.
void ParametersWindow::CreateControls0() {
    BuildControls<ParametersWindow>(kParametersControls, kParametersBindings);
}

// The design's sizes widened by what the longest line needs beyond the design's text area.
void ParametersWindow::FitText() {
    const int wider = std::max(0, txtParameters().UnwrappedWidth() - kTextRow.width);
    txtParameters().resize(kTextRow.width + wider, kTextRow.height);
    PushButton1().move(kOkRow.left + wider / 2, kOkRow.top);
    const QSize size(kParametersWindow.width + wider, kParametersWindow.height);
    if (size != this->size()) {
        setFixedSize(size);
    }
}

} // namespace plinmark
