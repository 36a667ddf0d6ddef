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

// The design row of the control named name.
const ControlDesign& designOf(std::string_view name) {
    for (const ControlDesign& row : kParametersControls) {
        if (row.name == name) {
            return row;
        }
    }
    throw GuiError("no design row named " + std::string(name));
}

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
    QObject::connect(&txtParameters(), &QPlainTextEdit::textChanged, this,
                     &ParametersWindow::fitText);
}

// The design's sizes widened by what the longest line needs beyond the design's text area.
void ParametersWindow::fitText() {
    const ControlDesign& text = designOf("txtParameters");
    const ControlDesign& ok = designOf("PushButton1");
    const int wider = std::max(0, txtParameters().UnwrappedWidth() - text.width);
    txtParameters().resize(text.width + wider, text.height);
    PushButton1().move(ok.left + wider / 2, ok.top);
    const QSize size(kParametersWindow.width + wider, kParametersWindow.height);
    if (size != this->size()) {
        setFixedSize(size);
    }
}

} // namespace plinmark
