/*
 * Runs the converter's main window: a table of 49 controls built by CreateControls, with handlers
 * bound by control name, and accessors that find each control by the same name. The From and To
 * system pop-ups rearrange their side through clearSide and arrangeSide, driven by the kFromSide
 * and kToSide tables of member pointers. Convert snapshots the controls into WindowChoices and
 * passes them with Param to the free btnConvert_Action. That call writes results back through this
 * window's ConversionView overrides, while its messages are held until the run ends. The file
 * buttons pick and trial-open the input and output files, and the Parameters, Help and Quit
 * buttons open other windows.
 */
#include "ui/main_window.hpp"

#include <QLocale>
#include <exception>
#include <string>
#include <vector>

#include "catalogue/county_list.hpp"
#include "catalogue/parameter_text.hpp"
#include "conversion/batch.hpp"
#include "conversion/conversion_messages.hpp"
#include "conversion/convert_request.hpp"
#include "conversion/window_vocabulary.hpp"
#include "platform/gui/qt_text.hpp"
#include "platform/gui/services.hpp"
#include "platform/number_format.hpp"
#include "platform/stop_request.hpp"
#include "platform/text.hpp"
#include "platform/text_stream.hpp"
#include "plinmark_version.hpp"
#include "ui/help_window.hpp"
#include "ui/parameters_window.hpp"
#include "ui/thanks_window.hpp"

namespace plinmark {

namespace {

// Unlike the Help window, this class also registers "Open", which Event_Open handles.
const bool kRegistered =
    (RegisterWindowClass(winMain::kClassName, {"Layout", "CreateControls", "Open"}), true);

// The hint shown in txtGeodeticFormat at Open and whenever "Geodetic" is chosen as the From
// system.
constexpr char kGeodeticFormat[] = "Format: DDD.MMSSsssss";

// The title is the literal prefix concatenated at compile time with PLINMARK_SHORT_VERSION, so
// that macro must expand to a string literal.
constexpr WindowDesign kMainWindow{
    .title = "Plinmark v" PLINMARK_SHORT_VERSION,
    .width = 885,
    .height = 310,
    .minWidth = 64,
    .minHeight = 64,
    .maxWidth = 32000,
    .maxHeight = 32000,
    .kind = WindowKind::Document,
    .resizable = true,
    .closeBox = true,
    .minimizeBox = true,
    .maximizeBox = true,
    .visible = true,
};

// Shared by the four result fields in grpToCoords, which the user cannot edit.
constexpr unsigned kResult = Flag::ReadOnly | Flag::AlignRight;
constexpr Look kCredit = {10, 0x0000FF};                  // 10 points, blue
constexpr Look kFileName = {0, kDefaultColour, 0xEFEFEF}; // light grey, 239 each

// Yes and no of the Shown, Enabled and tab-stop columns.
constexpr bool Y = true;
constexpr bool N = false;

// clang-format off
const ControlDesign kMainControls[] = {
//   name                 class             group          left top  width height  caption or rows    shown enabled tab stop other
    {"lblFrSys",          Kind::Label,      "",            19,  30,  75,   20,     "From System",     Y,    Y,      25, N},
    {"popFrSys",          Kind::PopupMenu,  "",            99,  30,  125,  22,     kSystemChoices,    Y,    Y,      0,  Y},
    {"lblToSys",          Kind::Label,      "",            281, 30,  75,   20,     "To System",       Y,    Y,      21, N},
    {"popToSys",          Kind::PopupMenu,  "",            361, 30,  125,  22,     kSystemChoices,    Y,    Y,      6,  Y},
    {"grpFrSPC",          Kind::GroupBox,   "",            99,  60,  100,  60,     "Select SPC Zone", N,    Y,      2,  Y},
    {"popFrSPCZone",      Kind::PopupMenu,  "grpFrSPC",    109, 86,  80,   22,     kSPCZones,         Y,    Y,      3,  Y},
    {"grpFrCounty",       Kind::GroupBox,   "",            99,  60,  110,  60,     "Select County",   N,    Y,      1,  Y},
    {"popFrCounty",       Kind::PopupMenu,  "grpFrCounty", 109, 86,  95,   22,     kCountyList,       Y,    Y,      2,  Y},
    {"grpFrUTM",          Kind::GroupBox,   "",            99,  60,  100,  60,     "Select UTM Zone", N,    Y,      3,  Y},
    {"popFrUTM",          Kind::PopupMenu,  "grpFrUTM",    109, 86,  80,   22,     kUTMZones,         Y,    Y,      4,  Y},
    {"btnConvert",        Kind::PushButton, "",            641, 197, 75,   22,     "&Convert",        Y,    N,      15, Y},
    {"btnQuit",           Kind::PushButton, "",            731, 231, 75,   22,     "&Quit",           Y,    Y,      18, Y},
    {"grpFrCoords",       Kind::GroupBox,   "",            43,  172, 226,  108,    "Convert...",      N,    Y,      14, Y},
    {"lblFrNorth",        Kind::Label,      "grpFrCoords", 63,  190, 63,   20,     "Latitude",        Y,    Y,      0,  N},
    {"lblFrEast",         Kind::Label,      "grpFrCoords", 63,  217, 63,   20,     "Longitude",       Y,    Y,      -1, N},
    {"txtFrNorth",        Kind::TextField,  "grpFrCoords", 138, 190, 110,  20,     "",                Y,    Y,      15, Y},
    {"txtFrEast",         Kind::TextField,  "grpFrCoords", 138, 215, 110,  20,     "",                Y,    Y,      16, Y},
    {"txtGeodeticFormat", Kind::TextField,  "grpFrCoords", 99,  245, 149,  23,     "",                N,    Y,      5,  N, Flag::ReadOnly | Flag::NoBorder},
    {"btnReset",          Kind::PushButton, "",            731, 197, 75,   22,     "&Reset",          Y,    N,      16, Y},
    {"grpToSPC",          Kind::GroupBox,   "",            361, 60,  100,  60,     "Select SPC Zone", N,    Y,      8,  Y},
    {"popToSPCZone",      Kind::PopupMenu,  "grpToSPC",    371, 86,  80,   22,     kSPCZones,         Y,    Y,      9,  Y},
    {"grpToCounty",       Kind::GroupBox,   "",            361, 60,  110,  60,     "Select County",   N,    Y,      7,  Y},
    {"popToCounty",       Kind::PopupMenu,  "grpToCounty", 371, 86,  95,   22,     kCountyList,       Y,    Y,      8,  Y},
    {"grpToUTM",          Kind::GroupBox,   "",            361, 60,  100,  60,     "Select UTM Zone", N,    Y,      9,  Y},
    {"popToUTM",          Kind::PopupMenu,  "grpToUTM",    371, 86,  80,   20,     kUTMZones,         Y,    Y,      10, Y},
    {"popToUnits",        Kind::PopupMenu,  "",            371, 125, 80,   22,     kUnits,            N,    Y,      10, Y},
    {"grpToCoords",       Kind::GroupBox,   "",            332, 172, 208,  130,    "Results...",      N,    Y,      19, Y},
    {"txtToNorth",        Kind::TextField,  "grpToCoords", 420, 190, 115,  20,     "",                Y,    N,      0,  N, kResult},
    {"txtToEast",         Kind::TextField,  "grpToCoords", 420, 215, 115,  20,     "",                Y,    N,      1,  N, kResult},
    {"txtToConv",         Kind::TextField,  "grpToCoords", 420, 240, 115,  20,     "",                Y,    N,      2,  N, kResult},
    {"txtToScale",        Kind::TextField,  "grpToCoords", 420, 265, 115,  20,     "",                Y,    N,      3,  N, kResult},
    {"lblToNorth",        Kind::Label,      "grpToCoords", 335, 190, 75,   20,     "Latitude",        Y,    Y,      4,  N},
    {"lblToEast",         Kind::Label,      "grpToCoords", 335, 215, 75,   20,     "Longitude",       Y,    Y,      5,  N},
    {"lblToConv",         Kind::Label,      "grpToCoords", 335, 240, 75,   20,     "Convergence",     Y,    Y,      6,  N},
    {"lblToScale",        Kind::Label,      "grpToCoords", 335, 265, 75,   20,     "Scale",           Y,    Y,      7,  N},
    {"lblToUnits",        Kind::Label,      "",            326, 125, 40,   20,     "Units",           N,    Y,      22, N},
    {"lblFrUnits",        Kind::Label,      "",            44,  125, 57,   20,     "Units",           N,    Y,      23, N},
    {"popFrUnits",        Kind::PopupMenu,  "",            109, 125, 80,   20,     kUnits,            N,    Y,      4,  Y},
    {"lblOstrel",         Kind::Label,      "",            758, 290, 119,  20,     "Plinmark team Feb 2021", Y, Y,  24, N, Flag::Italic, kCredit},
    {"btnHelp",           Kind::PushButton, "",            641, 231, 75,   22,     "&Help",           Y,    Y,      17, Y, Flag::CancelButton},
    {"grpFiles",          Kind::GroupBox,   "",            585, 60,  289,  90,     "Files",           Y,    Y,      13, Y},
    {"btnInFile",         Kind::PushButton, "grpFiles",    595, 85,  80,   22,     "&Input",          Y,    Y,      13, Y},
    {"btnOutFile",        Kind::PushButton, "grpFiles",    595, 115, 80,   22,     "&Output",         Y,    N,      14, Y},
    {"txtInFile",         Kind::TextField,  "grpFiles",    685, 85,  175,  22,     "",                Y,    Y,      4,  N, 0, kFileName},
    {"txtOutFile",        Kind::TextField,  "grpFiles",    685, 115, 175,  22,     "",                Y,    Y,      5,  N, 0, kFileName},
    {"popIO",             Kind::PopupMenu,  "",            665, 30,  106,  22,     kIOModes,          Y,    Y,      12, Y},
    {"lblIO",             Kind::Label,      "",            560, 30,  100,  20,     "Input/Output",    Y,    Y,      20, N},
    {"btnFrParam",        Kind::PushButton, "",            213, 86,  70,   22,     "Parameters",      N,    Y,      5,  Y},
    {"btnToParam",        Kind::PushButton, "",            475, 86,  70,   22,     "Parameters",      N,    Y,      11, Y},
};
// clang-format on
static_assert(std::size(kMainControls) == 49);

// Only 13 controls have handlers; the rest are arranged by those handlers. Both From coordinate
// fields share one check, because txtFrEast_LostFocus forwards to txtFrNorth_LostFocus.
const EventBinding<winMain> kMainHandlers[] = {
    {"popFrSys", &winMain::popFrSys_Change},
    {"popToSys", &winMain::popToSys_Change},
    {"btnConvert", &winMain::btnConvert_Action},
    {"btnQuit", &winMain::btnQuit_Action},
    {"txtFrNorth", &winMain::txtFrNorth_LostFocus},
    {"txtFrEast", &winMain::txtFrEast_LostFocus},
    {"btnReset", &winMain::btnReset_Action},
    {"btnHelp", &winMain::btnHelp_Action},
    {"btnInFile", &winMain::btnInFile_Action},
    {"btnOutFile", &winMain::btnOutFile_Action},
    {"popIO", &winMain::popIO_Change},
    {"btnFrParam", &winMain::btnFrParam_Action},
    {"btnToParam", &winMain::btnToParam_Action},
};

// The controls of one side that the twin handlers of the From and To sides read and arrange.
struct SideControls {
    // A pointer to a const winMain accessor. The helpers call it as (w.*side.member)() to reach
    // that side's control.
    template <class C> using Accessor = C& (winMain::*)() const;
    Accessor<PopupMenu> system;
    Accessor<GroupBox> countyGroup;
    Accessor<GroupBox> spcGroup;
    Accessor<GroupBox> utmGroup;
    Accessor<Label> unitsLabel;
    Accessor<PopupMenu> units;
    Accessor<PushButton> parameters;
    Accessor<Label> north;
    Accessor<Label> east;
    // Picks the side's part of a WindowChoices snapshot. showParametersOf applies it to the result
    // of Choices().
    SideChoices (WindowChoices::*choices)() const;
    // Passed as the title of the Parameters window.
    std::string_view parametersTitle;
};

// The twin handlers of the From and To sides differ only in which of these two tables they pass.
const SideControls kFromSide = {
    .system = &winMain::popFrSys,
    .countyGroup = &winMain::grpFrCounty,
    .spcGroup = &winMain::grpFrSPC,
    .utmGroup = &winMain::grpFrUTM,
    .unitsLabel = &winMain::lblFrUnits,
    .units = &winMain::popFrUnits,
    .parameters = &winMain::btnFrParam,
    .north = &winMain::lblFrNorth,
    .east = &winMain::lblFrEast,
    .choices = &WindowChoices::frSide,
    .parametersTitle = "From Parameters",
};

const SideControls kToSide = {
    .system = &winMain::popToSys,
    .countyGroup = &winMain::grpToCounty,
    .spcGroup = &winMain::grpToSPC,
    .utmGroup = &winMain::grpToUTM,
    .unitsLabel = &winMain::lblToUnits,
    .units = &winMain::popToUnits,
    .parameters = &winMain::btnToParam,
    .north = &winMain::lblToNorth,
    .east = &winMain::lblToEast,
    .choices = &WindowChoices::toSide,
    .parametersTitle = "To Parameters",
};

// What every system choice undoes first: no zone group, grid captions.
void clearSide(const winMain& w, const SideControls& side) {
    (w.*side.spcGroup)().Visible(false);
    (w.*side.countyGroup)().Visible(false);
    (w.*side.utmGroup)().Visible(false);
    (w.*side.north)().Caption("North");
    (w.*side.east)().Caption("East");
}

// Arranges the side for its system choice: "Geodetic" gets the latitude and longitude
// captions and no Parameters button; every other system the zone group of the pop-up that
// gives its zone key (none for a system of one zone), the units and the Parameters button.
// A text that is no system leaves the side as clearSide left it.
void arrangeSide(const winMain& w, const SideControls& side) {
    // A null result means the selected text matches no system row. The side then keeps the hidden
    // groups and grid captions that clearSide left.
    const SystemChoiceRow* row = findSystemChoice((w.*side.system)().SelectedRow());
    if (row == nullptr) {
        return;
    }
    // Here the units label and pop-up are left as they were. popFrSys_Change hides them
    // beforehand, and popToSys_Change hides them afterwards.
    if (isGeodetic(row->text)) {
        (w.*side.east)().Caption("Longitude");
        (w.*side.north)().Caption("Latitude");
        (w.*side.parameters)().Visible(false);
        return;
    }
    // Fixed and None show no zone group, but they still fall through to showing the units and the
    // Parameters button below.
    switch (row->zone) {
    case ZoneSource::County:
        (w.*side.countyGroup)().Visible(true);
        break;
    case ZoneSource::SPCZone:
        (w.*side.spcGroup)().Visible(true);
        break;
    case ZoneSource::UTMZone:
        (w.*side.utmGroup)().Visible(true);
        break;
    case ZoneSource::Fixed:
    case ZoneSource::None:
        break;
    }
    (w.*side.unitsLabel)().Visible(true);
    (w.*side.units)().Visible(true);
    (w.*side.parameters)().Visible(true);
}

// A Parameters button: the zone that the side's choices name, under the side's title. A
// choice that names no zone (Geodetic) gives empty keys, which show nothing.
void showParametersOf(winMain& w, const SideControls& side) {
    // Takes a snapshot of the whole window, though only this side's part is read.
    const WindowChoices choices = w.Choices();
    const CatalogueKeys keys = catalogueKeys((choices.*side.choices)());
    w.DisplayParameters(side.parametersTitle, keys.SystemKey, keys.ZoneKey);
}

// The window as the conversion sees it while Convert converts: the result fields at once,
// the message boxes held until show.
class HeldMessages : public ConversionView {
public:
    // Holds a reference, not a copy. In btnConvert_Action the wrapped window is *this and outlives
    // the local wrapper.
    explicit HeldMessages(ConversionView& window) : m_window(window) {}
    void setResultText(ResultField field, const std::string& text) override {
        m_window.setResultText(field, text);
    }
    void setResultEnabled(ResultField field, bool enabled) override {
        m_window.setResultEnabled(field, enabled);
    }
    // Messages are queued in arrival order, and show replays them in that same order.
    void showMessage(const std::string& text) override { m_messages.push_back(text); }
    // The queue is not emptied, so each call replays every message again. btnConvert_Action calls
    // it once.
    void show() {
        for (const std::string& text : m_messages) {
            m_window.showMessage(text);
        }
    }

private:
    ConversionView& m_window;
    std::vector<std::string> m_messages;
};

} // namespace

// --- building ---

void winMain::Layout() {
    ApplyWindowDesign(kMainWindow);
}

void winMain::CreateControls() {
    BuildControls<winMain>(kMainControls, kMainHandlers);
}

// --- accessors ---

#define PLINMARK_ACCESSOR(Class, name)                                                             \
    Class& winMain::name() const {                                                                 \
        return ControlByName<Class>(#name);                                                        \
    }

// Each line defines an accessor that looks its control up by the stringised name. The accessor's
// name must therefore equal the table row's name.
PLINMARK_ACCESSOR(Label, lblFrSys)
PLINMARK_ACCESSOR(PopupMenu, popFrSys)
PLINMARK_ACCESSOR(Label, lblToSys)
PLINMARK_ACCESSOR(PopupMenu, popToSys)
PLINMARK_ACCESSOR(GroupBox, grpFrSPC)
PLINMARK_ACCESSOR(PopupMenu, popFrSPCZone)
PLINMARK_ACCESSOR(GroupBox, grpFrCounty)
PLINMARK_ACCESSOR(PopupMenu, popFrCounty)
PLINMARK_ACCESSOR(GroupBox, grpFrUTM)
PLINMARK_ACCESSOR(PopupMenu, popFrUTM)
PLINMARK_ACCESSOR(PushButton, btnConvert)
PLINMARK_ACCESSOR(PushButton, btnQuit)
PLINMARK_ACCESSOR(GroupBox, grpFrCoords)
PLINMARK_ACCESSOR(Label, lblFrNorth)
PLINMARK_ACCESSOR(Label, lblFrEast)
PLINMARK_ACCESSOR(TextField, txtFrNorth)
PLINMARK_ACCESSOR(TextField, txtFrEast)
PLINMARK_ACCESSOR(TextField, txtGeodeticFormat)
PLINMARK_ACCESSOR(PushButton, btnReset)
PLINMARK_ACCESSOR(GroupBox, grpToSPC)
PLINMARK_ACCESSOR(PopupMenu, popToSPCZone)
PLINMARK_ACCESSOR(GroupBox, grpToCounty)
PLINMARK_ACCESSOR(PopupMenu, popToCounty)
PLINMARK_ACCESSOR(GroupBox, grpToUTM)
PLINMARK_ACCESSOR(PopupMenu, popToUTM)
PLINMARK_ACCESSOR(PopupMenu, popToUnits)
PLINMARK_ACCESSOR(GroupBox, grpToCoords)
PLINMARK_ACCESSOR(TextField, txtToNorth)
PLINMARK_ACCESSOR(TextField, txtToEast)
PLINMARK_ACCESSOR(TextField, txtToConv)
PLINMARK_ACCESSOR(TextField, txtToScale)
PLINMARK_ACCESSOR(Label, lblToNorth)
PLINMARK_ACCESSOR(Label, lblToEast)
PLINMARK_ACCESSOR(Label, lblToConv)
PLINMARK_ACCESSOR(Label, lblToScale)
PLINMARK_ACCESSOR(Label, lblToUnits)
PLINMARK_ACCESSOR(Label, lblFrUnits)
PLINMARK_ACCESSOR(PopupMenu, popFrUnits)
PLINMARK_ACCESSOR(Label, lblOstrel)
PLINMARK_ACCESSOR(PushButton, btnHelp)
PLINMARK_ACCESSOR(GroupBox, grpFiles)
PLINMARK_ACCESSOR(PushButton, btnInFile)
PLINMARK_ACCESSOR(PushButton, btnOutFile)
PLINMARK_ACCESSOR(TextField, txtInFile)
PLINMARK_ACCESSOR(TextField, txtOutFile)
PLINMARK_ACCESSOR(PopupMenu, popIO)
PLINMARK_ACCESSOR(Label, lblIO)
PLINMARK_ACCESSOR(PushButton, btnFrParam)
PLINMARK_ACCESSOR(PushButton, btnToParam)

#undef PLINMARK_ACCESSOR

// --- opening and arranging ---

void winMain::Event_Open() {
    // Convergence and scale stay hidden until a To system is chosen, because popToSys_Change is
    // what shows them.
    txtToConv().Visible(false);
    txtToScale().Visible(false);
    lblToConv().Visible(false);
    lblToScale().Visible(false);
    txtGeodeticFormat().Visible(true);
    txtGeodeticFormat().Text(kGeodeticFormat);
    popFrSys().SetFocus();
    // Param is loaded after the controls are arranged and the focus is set.
    LoadAllParameters(Param); // last
}

void winMain::popFrSys_Change(PopupMenu&) {
    // Every choice of the From system first hides everything that arrangeSide may show. It also
    // empties the From coordinates and all four results, since they belonged to the previous
    // system.
    clearSide(*this, kFromSide);
    lblFrUnits().Visible(false);
    popFrUnits().Visible(false);
    txtGeodeticFormat().Text("");
    txtGeodeticFormat().Visible(false);
    txtFrNorth().Text("");
    txtFrEast().Text("");
    txtToNorth().Text("");
    txtToEast().Text("");
    txtToConv().Text("");
    txtToScale().Text("");
    arrangeSide(*this, kFromSide);
    // For example, choosing "Geodetic": clearSide hides the zone groups, arrangeSide sets Latitude
    // and Longitude and hides Parameters, and this block shows the format hint again.
    if (isGeodetic(popFrSys().SelectedRow())) {
        txtGeodeticFormat().Visible(true);
        txtGeodeticFormat().Text(kGeodeticFormat);
    }
}

// The results stay, under the new captions.
void winMain::popToSys_Change(PopupMenu&) {
    // Convergence and scale are shown first for any system, and the geodetic branch hides them
    // again. The units stay visible only when arrangeSide showed them for a grid system.
    clearSide(*this, kToSide);
    lblToConv().Visible(true);
    lblToScale().Visible(true);
    txtToScale().Visible(true);
    txtToConv().Visible(true);
    arrangeSide(*this, kToSide);
    if (isGeodetic(popToSys().SelectedRow())) {
        popToUnits().Visible(false);
        lblToUnits().Visible(false);
        lblToConv().Visible(false);
        lblToScale().Visible(false);
        txtToScale().Visible(false);
        txtToConv().Visible(false);
    }
}

void winMain::popIO_Change(PopupMenu&) {
    // Only the manual-entry row shows the coordinate groups. Any other row of popIO counts as
    // Files.
    if (TextEquals(popIO().SelectedRow(), kManualEntry)) {
        grpFiles().Visible(false);
        grpFrCoords().Visible(true);
        grpToCoords().Visible(true);
    } else {
        grpFiles().Visible(true);
        grpFrCoords().Visible(false);
        grpToCoords().Visible(false);
    }
}

// Leaving either From coordinate field: Convert and Reset become available once both
// fields hold text. Nothing is disabled here.
void winMain::txtFrNorth_LostFocus(TextField&) {
    // Both fields must be non-empty. Emptying one afterwards leaves Convert and Reset enabled.
    if (!txtFrNorth().Text().empty() && !txtFrEast().Text().empty()) {
        btnConvert().Enabled(true);
        btnReset().Enabled(true);
    }
}

void winMain::txtFrEast_LostFocus(TextField& sender) {
    // The sender passes through unused, so leaving either field runs the same check.
    txtFrNorth_LostFocus(sender);
}

// Selecting rows by index raises their Change handlers, which bring back the arrangement
// of "Geodetic" on both sides and of "Files". Zone, county, UTM and units rows stay.
void winMain::btnReset_Action(PushButton&) {
    txtFrNorth().Text("");
    txtFrEast().Text("");
    grpFrCoords().Visible(true);
    // Setting row 0 raises popFrSys_Change, which empties the coordinate and result fields again
    // before the explicit clears below.
    popFrSys().ListIndex(0);
    popToSys().ListIndex(0);
    txtToNorth().Text("");
    txtToEast().Text("");
    txtToConv().Text("");
    txtToScale().Text("");
    // Only the shown file names are emptied. InFile, OutFile and m_lastInFile keep their paths.
    txtInFile().Text("");
    txtOutFile().Text("");
    popIO().ListIndex(0);
    // These run after the Change handlers raised above, so the results end up disabled whatever
    // those handlers did.
    txtToNorth().Enabled(false);
    txtToEast().Enabled(false);
    txtToConv().Enabled(false);
    txtToScale().Enabled(false);
    btnConvert().Enabled(false);
    btnReset().Enabled(false);
}

// --- conversion ---

WindowChoices winMain::Choices() const {
    // Every choice is captured as text. The conversion reads this snapshot, not the controls.
    WindowChoices choices;
    choices.popFrSys = popFrSys().SelectedRow();
    choices.popToSys = popToSys().SelectedRow();
    choices.popIO = popIO().SelectedRow();
    choices.popFrCounty = popFrCounty().SelectedRow();
    choices.popToCounty = popToCounty().SelectedRow();
    choices.popFrSPCZone = popFrSPCZone().SelectedRow();
    choices.popToSPCZone = popToSPCZone().SelectedRow();
    choices.popFrUTM = popFrUTM().SelectedRow();
    choices.popToUTM = popToUTM().SelectedRow();
    choices.popFrUnits = popFrUnits().SelectedRow();
    choices.popToUnits = popToUnits().SelectedRow();
    choices.txtFrNorth = txtFrNorth().Text();
    choices.txtFrEast = txtFrEast().Text();
    choices.InFile = InFile;
    choices.OutFile = OutFile;
    // The decimal separator comes from the default QLocale, so manual entry follows that locale's
    // decimal point.
    const QLocale user;
    choices.locale.decimalSeparator = fromQt(user.decimalPoint());
    return choices;
}

void winMain::btnConvert_Action(PushButton&) {
    // The message boxes wait until the stop signals end the program again: a signal while
    // one waits for the user ends it at once.
    HeldMessages held(*this);
    // An exception is captured rather than propagated, so the StopScope can close and its signal
    // can be handled before anything is rethrown.
    std::exception_ptr error;
    int signal = 0;
    {
        StopScope stopScope;
        try {
            ::plinmark::btnConvert_Action(Choices(), Param, held);
        } catch (...) {
            error = std::current_exception();
        }
        // End runs whether or not the conversion threw. A result of 0 means no stop signal arrived
        // during the run.
        signal = stopScope.End();
    }
    if (signal != 0) {
        // The files are closed, the output with its whole lines or as it was: the program
        // ends as asked.
        EndByStopSignal(signal);
    }
    // Held messages appear only after the stop scope has closed, and before a captured error is
    // rethrown.
    held.show();
    if (error) {
        std::rethrow_exception(error);
    }
}

TextField& winMain::resultField(ResultField field) const {
    // The txtToScale case breaks to the final return, so any value outside the four enumerators
    // also maps to txtToScale.
    switch (field) {
    case ResultField::txtToNorth:
        return txtToNorth();
    case ResultField::txtToEast:
        return txtToEast();
    case ResultField::txtToConv:
        return txtToConv();
    case ResultField::txtToScale:
        break;
    }
    return txtToScale();
}

void winMain::setResultText(ResultField field, const std::string& text) {
    resultField(field).Text(text);
}

void winMain::setResultEnabled(ResultField field, bool enabled) {
    resultField(field).Enabled(enabled);
}

// Goes through Services(), so the window tests' ScriptedServices receive the dialog instead of a
// real message box.
void winMain::showMessage(const std::string& text) {
    Services().MessageDialogShow(text);
}

// --- files ---

std::string winMain::CannotOpenMessage(const IOException& error) {
    // For example, error number 2 with message "m" gives "Cannot open 2  m", with two spaces
    // before the message.
    return "Cannot open " + Str(error.ErrorNumber) + "  " + error.Message;
}

std::string winMain::CouldNotCreateMessage(const IOException& error) {
    return "Could not create file: " + Str(error.ErrorNumber) + " " + error.Message;
}

std::optional<std::filesystem::path> winMain::GetInputFile() {
    // nullopt means the user cancelled the chooser, and nothing else is tried.
    std::optional<std::filesystem::path> chosen = Services().GetOpenFolderItem("");
    if (!chosen) {
        return std::nullopt;
    }
    std::optional<TextInputStream> trial;
    try {
        // The file is opened only to prove that it can be read. It is closed at once, and the
        // path, not the stream, is returned.
        trial.emplace(TextInputStream::Open(*chosen));
    } catch (const IOException& e) {
        // The user may choose again: the program goes on with no input file.
        Services().MessageDialogShow(CannotOpenMessage(e));
        return std::nullopt;
    }
    trial->Close();
    return chosen;
}

winMain::OutputChoice winMain::GetOutputFile() {
    std::optional<std::filesystem::path> chosen = Services().GetSaveFolderItem("", "");
    if (!chosen) {
        return {};
    }
    // The trial create would empty the input file: the file that the chosen name opens is
    // compared with the input files themselves, before anything is emptied, so no other
    // path, drive letter or link to them gets past. They are open meanwhile, with their
    // first block read, as the batch has its input: compared as they are now, and by their
    // first bytes where a mount gives them other numbers.
    std::vector<TextInputStream> open;
    std::vector<FileIdentity> inputs;
    // Checks the current input and the last input that was chosen successfully. btnInFile_Action
    // can set InFile to nullopt on a cancel while m_lastInFile still names a file the user may
    // convert. An unset entry is skipped, and so is m_lastInFile when it equals InFile, so one
    // file is not opened twice.
    for (const auto* input : {&InFile, &m_lastInFile}) {
        if (!*input || (input == &m_lastInFile && InFile == m_lastInFile)) {
            continue;
        }
        std::optional<FileIdentity> identity;
        try {
            TextInputStream stream = TextInputStream::Open(**input);
            stream.EndOfFile();
            identity = stream.Identity();
            // Moving the stream into open keeps the file open until this function returns.
            open.push_back(std::move(stream));
        } catch (const IOException&) {
            // If this also gives no identity, that input is left out of the comparison.
            identity = IdentityOf(**input); // what its name shows, when it cannot be read now
        }
        if (identity) {
            inputs.push_back(std::move(*identity));
        }
    }
    std::optional<TextOutputStream> trial;
    try {
        // A nullopt result, with no exception, means the chosen file is one of the inputs and was
        // not created.
        trial = TextOutputStream::CreateUnlessOneOf(*chosen, inputs); // empties an existing file
    } catch (const IOException& e) {
        Services().MessageDialogShow(CouldNotCreateMessage(e));
        return {};
    }
    if (!trial) {
        showOutcome(ConvertOutcome::refused(std::string(ConversionMessage::kOutputIsInput)));
        // The refusal is reported here through showOutcome. Marking the choice refused tells
        // btnOutFile_Action to change nothing.
        return {std::nullopt, true};
    }
    trial->Close();
    return {chosen, false};
}

void winMain::btnInFile_Action(PushButton&) {
    // A cancel or a failed trial open sets InFile to nullopt, but the shown name and m_lastInFile
    // keep the last good choice.
    InFile = GetInputFile();
    if (InFile) {
        m_lastInFile = InFile;
        txtInFile().Text(FolderItemName(*InFile));
        // Output can be chosen only after an input succeeds, because btnOutFile starts disabled in
        // the table.
        btnOutFile().Enabled(true);
    }
}

void winMain::btnOutFile_Action(PushButton&) {
    const OutputChoice choice = GetOutputFile();
    if (choice.refused) {
        return; // a refusal is no choice: OutFile, its name and the buttons stay as they were
    }
    // A choice that was not refused replaces OutFile, even with nullopt after a cancel, while
    // txtOutFile keeps its old name.
    OutFile = choice.file;
    if (OutFile) {
        txtOutFile().Text(FolderItemName(*OutFile));
        if (!txtInFile().Text().empty() && !txtOutFile().Text().empty()) {
            btnConvert().Enabled(true);
            btnReset().Enabled(true);
        }
    }
}

// --- Parameters, Help and Thanks ---

void winMain::btnFrParam_Action(PushButton&) {
    showParametersOf(*this, kFromSide);
}

void winMain::btnToParam_Action(PushButton&) {
    showParametersOf(*this, kToSide);
}

void winMain::DisplayParameters(std::string_view title, std::string_view systemKey,
                                std::string_view zoneKey) {
    // The text comes from Param for the given system and zone keys.
    const std::optional<std::string> text = ParametersText(Param, systemKey, zoneKey);
    if (!text) {
        return; // no such zone: nothing is shown and nothing changes
    }
    // The title is set, then the text, then FitText runs, so the fit sees the new text.
    ImplicitInstance<ParametersWindow>().Title(title);
    ImplicitInstance<ParametersWindow>().txtParameters().Text(*text);
    ImplicitInstance<ParametersWindow>().FitText();
}

void winMain::btnHelp_Action(PushButton&) {
    // Each press opens another Help window, and its text area's Open handler fills it.
    NewWindow<HelpWindow>();
}

void winMain::btnQuit_Action(PushButton&) {
    // Quit does not close this window itself. It opens the Thanks window.
    NewWindow<ThanksWindow>();
}

} // namespace plinmark
