/*
 * Defines the Help window: a fixed window design, a table of two controls (a scrolling text area
 * and an OK button) and a table that binds each control's event to a handler by control name.
 * Layout applies the design, and CreateControls0 builds the controls from the two tables. When the
 * text area opens, it is filled from HelpText, which joins 23 fixed lines with EndOfLine. OK
 * closes the window.
 */
#include "ui/help_window.hpp"

#include <array>

#include "platform/text.hpp"

namespace plinmark {

namespace {

// The comma expression runs the registration during static initialisation and leaves a constant
// true. The class name is registered with the two listed names.
const bool kRegistered =
    (RegisterWindowClass(HelpWindow::kClassName, {"Layout", "CreateControls"}), true);

constexpr WindowDesign kHelpWindow{
    .title = "Help",
    .width = 472,
    .height = 332,
    .minWidth = 64,
    .minHeight = 64,
    .maxWidth = 32000,
    .maxHeight = 32000,
    .kind = WindowKind::MovableModal,
    .resizable = true,
    .closeBox = true,
    .minimizeBox = true,
    .maximizeBox = true,
    .visible = true,
};

// clang-format off
const ControlDesign kHelpControls[] = {
//   name       class             group  left top  width height  text  shown enabled tab stop  flags
    {"txtHelp", Kind::TextArea,   "",    20,  20,  425,  270,    "",   true, true,   0,  true, Flag::VerticalScrollBar, kBlackOnWhite},
    {"btnOK",   Kind::PushButton, "",    196, 302, 80,   22,     "OK", true, true,   1,  true, Flag::CancelButton},
};
// clang-format on

const EventBinding<HelpWindow> kHelpBindings[] = {
    {"txtHelp", &HelpWindow::txtHelp_Open},
    {"btnOK", &HelpWindow::btnOK_Action},
};

} // namespace

// The tests' AsShown splits this text on EndOfLine and rejoins it with "\n", so the separator used
// below must stay EndOfLine.
std::string HelpText() {
    const std::string example =
        "   Example: 42" + Chr(0x00B0) + "18'36" + Chr(34) + " is enterd as 42.1836.";
    // The declared size must match the initialisers. A 24th line fails to compile, and a missing
    // line becomes an empty string_view that still gets its EndOfLine.
    const std::array<std::string_view, 23> lines = {
        "*** This is an pre-release version to test the software *** ",
        "Converts between Wisconsin coordinate systems on the same Datum/Adjustment.",
        "The program does not transform positions between different data or adjustments.",
        "",
        // Users have always read this line as it stands, "Mecator" and "State Pane"
        // included: the spellings are kept on purpose.
        "Supported systems: Geodetic, Universal Transverse Mercator (UTM), Wis Transverse "
        "Mecator (WTM), State Pane Coords (SPC), and WCCS and WisCRS County Systems",
        "",
        "The user specifies:",
        "    (1) From System, Zone or County, and Units (if not Geodetic).",
        "    (2) To System, Zone or County, and Units (if not Geodetic).",
        "    (3) Input/output format: Files or Manual Entry,",
        "",
        "If Files is selected, user indicates input and output files.",
        "If Manual Entry is selected, the user will be prompted for From coordinates and "
        "results will be displayed on screen.",
        "For Manual Entry, Latitude and Longitude are entered in DDD.MMSSssss formt.",
        example,
        "West Longitude is entered and displayed as a positive value.",
        "",
        "See the program documentation for more information.",
        "",
        "This program is provided as an educational resource and not intended for "
        "production purposes.",
        "Refer to the EULA for Terms and Conditions.",
        "",
        "Please send comments, suggestions or corrections to the Plinmark maintainers.",
    };
    std::string text;
    // The separator goes only between lines. For the 23 lines that gives 22 EndOfLine and no
    // trailing line break.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size()) {
            text += EndOfLine;
        }
    }
    return text;
}

// The looked-up name must match the control table's row name exactly.
TextArea& HelpWindow::txtHelp() const {
    return ControlByName<TextArea>("txtHelp");
}

PushButton& HelpWindow::btnOK() const {
    return ControlByName<PushButton>("btnOK");
}

// Runs on each Open of the area, so the text is rebuilt from HelpText every time.
void HelpWindow::txtHelp_Open(TextArea& /*sender*/) {
    txtHelp().Text(HelpText());
}

void HelpWindow::btnOK_Action(PushButton& /*sender*/) {
    Close();
}

void HelpWindow::Layout() {
    ApplyWindowDesign(kHelpWindow);
}

// The Help window's own controls, in table order, with their handlers. The CreateControls
// body that the small windows share (SmallWindow) calls it.
void HelpWindow::CreateControls0() {
    // Every row of kHelpBindings names a row of kHelpControls. Binding matches by that name.
    BuildControls<HelpWindow>(kHelpControls, kHelpBindings);
}

} // namespace plinmark
