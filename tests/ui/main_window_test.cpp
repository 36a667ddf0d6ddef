// The main window on real widgets: its design state, the arrangements that the system and
// mode choices make, the Convert and Reset latch, Reset, the keyboard, the geometry, a
// manual conversion and the refusals. Dialogs and message boxes are scripted; choosing
// files and the Parameters buttons have suites of their own.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include "catalogue/county_list.hpp"
#include "platform/number_parse.hpp"
#include "tests/support/reference_points.hpp"
#include "tests/support/window_fixture.hpp"
#include "tests/ui/main_window_fixture.hpp"
#include "ui/help_window.hpp"
#include "ui/main_window.hpp"
#include "ui/thanks_window.hpp"

namespace plinmark {
namespace {

using test::openWindowOf;
using test::pick;
using test::waitFor;

// Names of the controls among names whose own Visible flag is set.
std::vector<std::string> shownOf(const winMain& w, std::initializer_list<const char*> names) {
    // The names are checked in the order the caller lists them, so the returned vector keeps that
    // order and not the window's. An expected vector must therefore list its names in the same
    // order as they are asked for.
    std::vector<std::string> shown;
    for (const char* name : names) {
        if (w.ControlByName<RectControl>(name).Visible()) {
            shown.emplace_back(name);
        }
    }
    return shown;
}

// The number a result field shows ("24,474.5751 m", "1.00004 15026"): the unit, which must
// be the one given, cut off, and the grouping commas and spaces dropped.
double shownNumber(std::string text, std::string_view unit) {
    // A wrong unit is recorded as a failure but does not stop the parse. The resize below then
    // cuts the unit's length anyway, and the min keeps it from going below zero when the text is
    // shorter than the unit.
    EXPECT_TRUE(text.ends_with(unit)) << text;
    text.resize(text.size() - std::min(unit.size(), text.size()));
    // Example: "24,474.5751 m" with unit " m" becomes "24,474.5751", then "24474.5751" once the
    // commas go. "1.00004 15026" with an empty unit loses nothing at the end and becomes
    // "1.0000415026" once its space is dropped.
    std::erase(text, ',');
    std::erase(text, ' ');
    return Val(text);
}

// The angle a result field shows ("+1\u00b024'24.02\""), in decimal degrees.
double shownDegrees(const std::string& text) {
    // The degree sign is two bytes in UTF-8, which is why the minutes start at degree plus the
    // sign's size and not at degree plus one.
    constexpr std::string_view kDegree = "\u00b0";
    const std::size_t degree = text.find(kDegree);
    const std::size_t minutes = text.find('\'');
    const std::size_t seconds = text.find('"');
    // npos is the largest size_t, so one chain of comparisons covers every missing mark. A missing
    // minute mark makes seconds < minutes true, a missing second mark is caught by the npos test,
    // and a missing degree sign by its own test.
    if (degree == std::string::npos || minutes < degree || seconds < minutes ||
        seconds == std::string::npos) {
        ADD_FAILURE() << "not an angle: " << text;
        // NaN makes the caller's EXPECT_NEAR fail as well, so a malformed text cannot pass by
        // accident.
        return std::numeric_limits<double>::quiet_NaN();
    }
    const std::size_t afterDegree = degree + kDegree.size();
    // The sign is taken from the leading character and the degrees' own sign is dropped with fabs.
    // Example: "-0°30'00.00\"" has degrees "-0", which reads as 0, so it would give +0.5 without
    // the sign. With the sign it gives -0.5. "+1°24'24.02\"" gives 1 + 24/60 + 24.02/3600, about
    // 1.4066722.
    const double sign = text.front() == '-' ? -1.0 : 1.0;
    return sign * (std::fabs(Val(text.substr(0, degree))) +
                   Val(text.substr(afterDegree, minutes - afterDegree)) / 60 +
                   Val(text.substr(minutes + 1, seconds - minutes - 1)) / 3600);
}

// A system choice and the arrangement it makes on its side: which of the side's controls
// show, and the captions of the coordinate labels.
struct ArrangementCase {
    // The row picked in the system pop-up, found by its text.
    const char* choice;
    // The controls expected to be flagged visible after that pick, in the order the test asks
    // shownOf about them.
    std::vector<std::string> shown;
    // The expected captions of the north and east coordinate labels.
    const char* north;
    const char* east;
};

// Clicks into a field, types text and leaves it with Tab, as a user would.
void typeAndLeave(TextField& field, std::string_view text) {
    // Clicking gives the field focus the way a user's click would. selectAll makes the typed text
    // replace whatever was there.
    QTest::mouseClick(&field, Qt::LeftButton);
    field.selectAll();
    // Typing an empty string would press no key, so an empty text is made by deleting the
    // selection.
    if (text.empty()) {
        QTest::keyClick(&field, Qt::Key_Delete);
    } else {
        // The length is passed explicitly because a string_view need not end in a null character.
        QTest::keyClicks(&field, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    }
    // Tab moves focus to the next control. The latch test relies on this when it expects focus to
    // reach the east field.
    QTest::keyClick(&field, Qt::Key_Tab);
}

// A separate window is built here and never opened, so it shows the design values before any Open
// or Change handler has touched them. The fixture's window is already open and would show the
// opened state.
TEST_F(MainWindowTest, DesignStateBeforeOpenRunsNoHandler) {
    auto w = std::make_unique<winMain>();
    w->Build();

    struct Row {
        const char* popup;
        const char* selected;
    };
    // The row each pop-up shows in the design.
    const Row rows[] = {
        {"popFrSys", "Geodetic"},  {"popToSys", "Geodetic"},  {"popIO", "Files"},
        {"popFrSPCZone", "North"}, {"popToSPCZone", "North"}, {"popFrCounty", "Adams"},
        {"popToCounty", "Adams"},  {"popFrUTM", "15"},        {"popToUTM", "15"},
        {"popFrUnits", "Meters"},  {"popToUnits", "Meters"}};
    for (const Row& row : rows) {
        EXPECT_EQ(w->ControlByName<PopupMenu>(row.popup).SelectedRow(), row.selected) << row.popup;
    }
    // Before opening, the convergence and scale fields and their labels are still flagged visible.
    // After opening they are hidden, which the next test checks.
    EXPECT_EQ(
        shownOf(*w, {"grpFrSPC",   "grpFrCounty", "grpFrUTM",    "grpToSPC",   "grpToCounty",
                     "grpToUTM",   "grpFrCoords", "grpToCoords", "lblFrUnits", "popFrUnits",
                     "lblToUnits", "popToUnits",  "btnFrParam",  "btnToParam", "txtGeodeticFormat",
                     "grpFiles",   "txtToConv",   "txtToScale",  "lblToConv",  "lblToScale"}),
        (std::vector<std::string>{"grpFiles", "txtToConv", "txtToScale", "lblToConv",
                                  "lblToScale"}));
    for (const char* name : {"btnConvert", "btnReset", "btnOutFile", "txtToNorth", "txtToEast",
                             "txtToConv", "txtToScale"}) {
        EXPECT_FALSE(w->ControlByName<RectControl>(name).Enabled()) << name;
    }
    // Every caption as given ("&" marks an accelerator).
    struct Caption {
        const char* control;
        const char* text;
    };
    // clang-format off
    const Caption captions[] = {
        {"lblFrSys", "From System"},      {"lblToSys", "To System"},
        {"lblIO", "Input/Output"},        {"grpFrSPC", "Select SPC Zone"},
        {"grpFrCounty", "Select County"}, {"grpFrUTM", "Select UTM Zone"},
        {"grpToSPC", "Select SPC Zone"},  {"grpToCounty", "Select County"},
        {"grpToUTM", "Select UTM Zone"},  {"grpFrCoords", "Convert..."},
        {"grpToCoords", "Results..."},    {"grpFiles", "Files"},
        {"lblFrNorth", "Latitude"},       {"lblFrEast", "Longitude"},
        {"lblFrUnits", "Units"},          {"lblToNorth", "Latitude"},
        {"lblToEast", "Longitude"},       {"lblToUnits", "Units"},
        {"lblToConv", "Convergence"},     {"lblToScale", "Scale"},
        {"btnFrParam", "Parameters"},     {"btnConvert", "&Convert"},
        {"btnReset", "&Reset"},           {"btnToParam", "Parameters"},
        {"btnHelp", "&Help"},             {"btnQuit", "&Quit"},
        {"btnInFile", "&Input"},          {"btnOutFile", "&Output"},
    };
    // clang-format on
    for (const Caption& c : captions) {
        const RectControl& control = w->ControlByName<RectControl>(c.control);
        std::string shown;
        // The caption is read through whichever of the three control types the control is. A
        // control of any other type leaves shown empty, and that cannot match a non-empty expected
        // caption.
        if (const auto* label = dynamic_cast<const Label*>(&control)) {
            shown = label->Caption();
        } else if (const auto* group = dynamic_cast<const GroupBox*>(&control)) {
            shown = group->Caption();
        } else if (const auto* button = dynamic_cast<const PushButton*>(&control)) {
            shown = button->Caption();
        }
        EXPECT_EQ(shown, c.text) << c.control;
    }
    // No Change handler ran (the Geodetic one would have filled the hint), no Open either.
    EXPECT_EQ(w->txtGeodeticFormat().Text(), "");
    // Opening fills Param with 151 entries, so an empty Param here shows that Open has not run.
    EXPECT_TRUE(w->Param.empty());
    EXPECT_FALSE(w->InFile || w->OutFile);

    // Both county pop-ups hold the 72 counties and nothing more.
    for (PopupMenu* counties : {&w->popFrCounty(), &w->popToCounty()}) {
        // ASSERT stops the loop from reading rows past a shorter list.
        ASSERT_EQ(counties->ListCount(), 72);
        for (int i = 0; i < 72; ++i) {
            EXPECT_EQ(counties->List(i), kCountyList[static_cast<std::size_t>(i)]);
        }
    }
    // The total number of controls, so adding or removing one makes this test fail until the count
    // is updated.
    EXPECT_EQ(w->Controls().size(), 49u);
}

TEST_F(MainWindowTest, OpeningCompletesTheGeodeticAndFilesStateAndFillsTheCatalogue) {
    winMain& w = *window;
    // The fixture's window is the implicit instance itself, not a copy.
    EXPECT_EQ(&ImplicitInstance<winMain>(), &w);
    EXPECT_EQ(shownOf(w, {"txtToConv", "txtToScale", "lblToConv", "lblToScale", "txtGeodeticFormat",
                          "grpFiles", "grpFrCoords"}),
              (std::vector<std::string>{"txtGeodeticFormat", "grpFiles"}));
    // This hint text is filled in by the Geodetic choice's handler, which the design state leaves
    // empty.
    EXPECT_EQ(w.txtGeodeticFormat().Text(), "Format: DDD.MMSSsssss");
    EXPECT_EQ(QApplication::focusWidget(), &w.popFrSys());
    // The catalogue that Open fills holds 151 entries.
    EXPECT_EQ(w.Param.size(), 151u);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindowTest, EachFromSystemHasItsArrangement) {
    const ArrangementCase cases[] = {
        {"Geodetic", {"txtGeodeticFormat"}, "Latitude", "Longitude"},
        {"County - WCCS",
         {"grpFrCounty", "lblFrUnits", "popFrUnits", "btnFrParam"},
         "North",
         "East"},
        {"County - WisCRS",
         {"grpFrCounty", "lblFrUnits", "popFrUnits", "btnFrParam"},
         "North",
         "East"},
        {"State Plane", {"grpFrSPC", "lblFrUnits", "popFrUnits", "btnFrParam"}, "North", "East"},
        {"UTM", {"grpFrUTM", "lblFrUnits", "popFrUnits", "btnFrParam"}, "North", "East"},
        {"Wis TM", {"lblFrUnits", "popFrUnits", "btnFrParam"}, "North", "East"},
    };
    winMain& w = *window;
    // Each target system is reached from three different earlier systems. The arrangement must
    // come out the same whatever was shown before.
    for (const char* before : {"State Plane", "County - WCCS", "Geodetic"}) {
        for (const ArrangementCase& c : cases) {
            SCOPED_TRACE(std::string(before) + " then " + c.choice);
            const std::initializer_list<TextField*> cleared = {&w.txtFrNorth(), &w.txtFrEast(),
                                                               &w.txtToNorth(), &w.txtToEast(),
                                                               &w.txtToConv(),  &w.txtToScale()};
            // The fields are filled after the first pick and before the second, so an empty field
            // afterwards can only come from the second pick.
            pick(w.popFrSys(), before);
            for (TextField* field : cleared) {
                field->Text("1");
            }
            pick(w.popFrSys(), c.choice);
            EXPECT_EQ(shownOf(w, {"grpFrSPC", "grpFrCounty", "grpFrUTM", "lblFrUnits", "popFrUnits",
                                  "btnFrParam", "txtGeodeticFormat"}),
                      c.shown);
            EXPECT_EQ(w.lblFrNorth().Caption(), c.north);
            EXPECT_EQ(w.lblFrEast().Caption(), c.east);
            // The format hint is filled only for Geodetic and emptied for every grid system.
            EXPECT_EQ(w.txtGeodeticFormat().Text(),
                      c.shown == std::vector<std::string>{"txtGeodeticFormat"}
                          ? "Format: DDD.MMSSsssss"
                          : "");
            // Every From choice clears the typed coordinates and all four results.
            for (TextField* field : cleared) {
                EXPECT_EQ(field->Text(), "") << field->Name();
            }
        }
    }
}

TEST_F(MainWindowTest, EachToSystemHasItsArrangementAndKeepsTheResults) {
    // The controls that every grid system on the To side shows; Wis TM shows only these.
    const std::vector<std::string> grid = {"lblToUnits", "popToUnits", "btnToParam", "lblToConv",
                                           "lblToScale", "txtToConv",  "txtToScale"};
    // Prepends the zone group, which keeps the order shownOf reports in. Example: with("grpToSPC")
    // gives grpToSPC followed by the seven grid names, matching the order of the names asked for
    // below.
    auto with = [&](const char* zoneGroup) {
        std::vector<std::string> shown = {zoneGroup};
        shown.insert(shown.end(), grid.begin(), grid.end());
        return shown;
    };
    const ArrangementCase cases[] = {
        {"Geodetic", {}, "Latitude", "Longitude"},
        {"County - WCCS", with("grpToCounty"), "North", "East"},
        {"County - WisCRS", with("grpToCounty"), "North", "East"},
        {"State Plane", with("grpToSPC"), "North", "East"},
        {"UTM", with("grpToUTM"), "North", "East"},
        {"Wis TM", grid, "North", "East"},
    };
    winMain& w = *window;
    // The results are set once before both loops. Unlike a From choice, no To choice may clear
    // them, so they must survive every pick.
    w.txtToNorth().Text("24,474.5751 m");
    w.txtToConv().Text("+1°24'24.02\"");
    for (const char* before : {"UTM", "Geodetic"}) {
        for (const ArrangementCase& c : cases) {
            SCOPED_TRACE(std::string(before) + " then " + c.choice);
            pick(w.popToSys(), before);
            pick(w.popToSys(), c.choice);
            EXPECT_EQ(
                shownOf(w, {"grpToSPC", "grpToCounty", "grpToUTM", "lblToUnits", "popToUnits",
                            "btnToParam", "lblToConv", "lblToScale", "txtToConv", "txtToScale"}),
                c.shown);
            EXPECT_EQ(w.lblToNorth().Caption(), c.north);
            EXPECT_EQ(w.lblToEast().Caption(), c.east);
            EXPECT_EQ(w.txtToNorth().Text(), "24,474.5751 m");
            EXPECT_EQ(w.txtToConv().Text(), "+1°24'24.02\"");
        }
    }
}

TEST_F(MainWindowTest, ModeChoiceSwitchesGroupsAndKeepsEverythingElse) {
    winMain& w = *window;
    // Each field is given text before the switch, so the test can show that switching the mode
    // leaves it as typed.
    w.txtFrNorth().Text("45.2212");
    w.txtToNorth().Text("result");
    w.txtInFile().Text("points.csv");
    pick(w.popIO(), "Manual Entry");
    EXPECT_EQ(shownOf(w, {"grpFiles", "grpFrCoords", "grpToCoords"}),
              (std::vector<std::string>{"grpFrCoords", "grpToCoords"}));
    // isVisible takes the parent group into account, unlike shownOf's own flag. The field shows
    // only while its coordinate group does.
    EXPECT_TRUE(w.txtFrNorth().isVisible());
    pick(w.popIO(), "Files");
    EXPECT_EQ(shownOf(w, {"grpFiles", "grpFrCoords", "grpToCoords"}),
              (std::vector<std::string>{"grpFiles"}));
    EXPECT_FALSE(w.txtFrNorth().isVisible());
    EXPECT_EQ(w.txtFrNorth().Text(), "45.2212");
    EXPECT_EQ(w.txtToNorth().Text(), "result");
    EXPECT_EQ(w.txtInFile().Text(), "points.csv");
}

TEST_F(MainWindowTest, ConvertAndResetLatchOpensWhenBothFieldsAreLeftFilled) {
    winMain& w = *window;
    pick(w.popIO(), "Manual Entry");
    auto latch = [&] {
        return std::vector<bool>{w.btnConvert().Enabled(), w.btnReset().Enabled()};
    };
    const std::vector<bool> closed = {false, false};
    const std::vector<bool> open = {true, true};

    typeAndLeave(w.txtFrNorth(), "45.2212"); // the east field is still empty
    // The Tab in typeAndLeave moved focus on to the east field.
    EXPECT_EQ(QApplication::focusWidget(), &w.txtFrEast());
    EXPECT_EQ(latch(), closed);
    typeAndLeave(w.txtFrEast(), "abc"); // any text counts, letters too
    EXPECT_EQ(latch(), open);
    typeAndLeave(w.txtFrNorth(), ""); // emptying a field closes nothing
    EXPECT_EQ(latch(), open);
    // Neither a system choice nor a mode choice closes the latch once it is open.
    pick(w.popFrSys(), "State Plane"); // nor does another choice
    pick(w.popIO(), "Files");
    EXPECT_EQ(latch(), open);
    w.btnReset().click(); // only Reset closes it
    EXPECT_EQ(latch(), closed);
}

TEST_F(MainWindowTest, ResetRestoresTheStartArrangementButKeepsZoneAndUnitRows) {
    winMain& w = *window;
    pick(w.popFrSys(), "State Plane");
    pick(w.popFrSPCZone(), "Central");
    pick(w.popFrUnits(), "Survey ft");
    pick(w.popToSys(), "UTM");
    pick(w.popToUTM(), "16");
    pick(w.popToUnits(), "Int'l ft");
    pick(w.popToCounty(), "Dane");
    pick(w.popIO(), "Manual Entry");
    w.txtInFile().Text("in.csv");
    w.txtOutFile().Text("out.csv");
    // Output is enabled by hand because no input file was chosen through the dialog.
    w.btnOutFile().Enabled(true);
    // A point in the Central zone, in survey feet, converted to UTM: all four results show.
    typeAndLeave(w.txtFrNorth(), "500000");
    typeAndLeave(w.txtFrEast(), "2000000");
    // Convert was enabled by the latch after both fields were left filled.
    QTest::mouseClick(&w.btnConvert(), Qt::LeftButton);
    // No message means the conversion ran instead of being refused. The four result fields are
    // then filled and enabled.
    ASSERT_TRUE(services.messages.empty());
    for (TextField* field : {&w.txtToNorth(), &w.txtToEast(), &w.txtToConv(), &w.txtToScale()}) {
        ASSERT_NE(field->Text(), "") << field->Name();
        ASSERT_TRUE(field->Enabled()) << field->Name();
    }
    ASSERT_TRUE(w.btnReset().Enabled());

    w.btnReset().click();

    // Reset puts both systems back to Geodetic and the mode back to Files, as in the design.
    EXPECT_EQ(w.popFrSys().SelectedRow(), "Geodetic");
    EXPECT_EQ(w.popToSys().SelectedRow(), "Geodetic");
    EXPECT_EQ(w.popIO().SelectedRow(), "Files");
    EXPECT_EQ(shownOf(w, {"grpFrSPC",          "grpFrCounty", "grpFrUTM",    "lblFrUnits",
                          "popFrUnits",        "btnFrParam",  "grpToSPC",    "grpToCounty",
                          "grpToUTM",          "lblToUnits",  "popToUnits",  "btnToParam",
                          "txtToConv",         "txtToScale",  "lblToConv",   "lblToScale",
                          "txtGeodeticFormat", "grpFiles",    "grpFrCoords", "grpToCoords"}),
              (std::vector<std::string>{"txtGeodeticFormat", "grpFiles"}));
    EXPECT_EQ(w.lblFrNorth().Caption(), "Latitude");
    EXPECT_EQ(w.lblToEast().Caption(), "Longitude");
    for (TextField* field : {&w.txtFrNorth(), &w.txtFrEast(), &w.txtToNorth(), &w.txtToEast(),
                             &w.txtToConv(), &w.txtToScale(), &w.txtInFile(), &w.txtOutFile()}) {
        EXPECT_EQ(field->Text(), "") << field->Name();
    }
    for (RectControl* control :
         std::initializer_list<RectControl*>{&w.txtToNorth(), &w.txtToEast(), &w.txtToConv(),
                                             &w.txtToScale(), &w.btnConvert(), &w.btnReset()}) {
        EXPECT_FALSE(control->Enabled()) << control->Name();
    }
    // Output stays enabled after Reset, as in the file selection suite.
    EXPECT_TRUE(w.btnOutFile().Enabled());
    // The zone, county, UTM and units rows stay as chosen.
    EXPECT_EQ(w.popFrSPCZone().SelectedRow(), "Central");
    EXPECT_EQ(w.popFrUnits().SelectedRow(), "Survey ft");
    EXPECT_EQ(w.popToUTM().SelectedRow(), "16");
    EXPECT_EQ(w.popToUnits().SelectedRow(), "Int'l ft");
    EXPECT_EQ(w.popToCounty().SelectedRow(), "Dane");
    // Picking State Plane again shows the zone group with the row kept from before Reset.
    pick(w.popFrSys(), "State Plane");
    EXPECT_TRUE(w.grpFrSPC().Visible());
    EXPECT_EQ(w.popFrSPCZone().SelectedRow(), "Central");
}

TEST_F(MainWindowTest, AcceleratorsEscapeAndEnter) {
    winMain& w = *window;
    // The key goes to whichever widget has focus, as a user's key press would.
    auto pressAlt = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    };

    pressAlt(Qt::Key_I);
    // Each result is waited for instead of checked at once, so handling that follows the key press
    // has time to show.
    EXPECT_TRUE(waitFor([&] { return services.openDialogs == 1; })) << "Alt+I: Input";
    // Output, Convert and Reset start disabled, so each is enabled by hand before its accelerator
    // is pressed.
    w.btnOutFile().Enabled(true);
    pressAlt(Qt::Key_O);
    EXPECT_TRUE(waitFor([&] { return services.saveDialogs == 1; })) << "Alt+O: Output";
    w.btnConvert().Enabled(true);
    pressAlt(Qt::Key_C); // both sides Geodetic: the refusal shows that Convert ran
    EXPECT_TRUE(waitFor([&] { return services.messages.size() == 1; })) << "Alt+C: Convert";
    w.btnReset().Enabled(true);
    pressAlt(Qt::Key_R);
    // Reset disables itself, and that change is the sign that it ran.
    EXPECT_TRUE(waitFor([&] { return !w.btnReset().Enabled(); })) << "Alt+R: Reset";

    pressAlt(Qt::Key_H);
    EXPECT_TRUE(waitFor([] { return openWindowOf<HelpWindow>() != nullptr; })) << "Alt+H: Help";
    // Help is closed and the main window made active again, so the next Alt key reaches the main
    // window.
    openWindowOf<HelpWindow>()->Close();
    test::activate(w);
    pressAlt(Qt::Key_Q);
    EXPECT_TRUE(waitFor([] { return openWindowOf<ThanksWindow>() != nullptr; })) << "Alt+Q: Quit";
    openWindowOf<ThanksWindow>()->Close();
    EXPECT_TRUE(services.quits.empty()); // Quit only opens the Thanks window
    test::activate(w);

    // Enter presses no button; Escape presses Help.
    pick(w.popIO(), "Manual Entry");
    // Convert is enabled, so Enter would have pressed it if it were the default button.
    w.btnConvert().Enabled(true);
    w.txtFrNorth().SetFocus();
    QTest::keyClick(&w.txtFrNorth(), Qt::Key_Return);
    // Posted events are handled first, so a click that Enter had triggered would already show
    // here.
    test::handlePostedEvents();
    // Still only the refusal from Alt+C, so Enter ran no conversion.
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(openWindowOf<HelpWindow>(), nullptr);
    QTest::keyClick(&w.txtFrNorth(), Qt::Key_Escape);
    EXPECT_NE(openWindowOf<HelpWindow>(), nullptr);
}

TEST_F(MainWindowTest, SizeAndPlacesAreThoseOfTheDesign) {
    winMain& w = *window;
    EXPECT_EQ(w.Title(), "Plinmark v0.95");
    EXPECT_EQ(w.size(), QSize(885, 310));
    EXPECT_EQ(w.minimumSize(), QSize(64, 64));
    EXPECT_EQ(w.maximumSize(), QSize(32000, 32000));
    EXPECT_EQ(w.windowModality(), Qt::NonModal);
    for (Qt::WindowType button :
         {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
        EXPECT_TRUE(w.windowFlags().testFlag(button)) << button;
    }

    struct Place {
        const char* name;
        int left, top, width, height;
    };
    // A sample of controls, each with its left, top, width and height in the design.
    const Place places[] = {
        {"popFrSys", 99, 30, 125, 22},    {"grpFrCounty", 99, 60, 110, 60},
        {"popFrCounty", 109, 86, 95, 22}, {"popToUTM", 371, 86, 80, 20},
        {"txtFrEast", 138, 215, 110, 20}, {"txtToScale", 420, 265, 115, 20},
        {"lblToConv", 335, 240, 75, 20},  {"btnHelp", 641, 231, 75, 22},
        {"txtInFile", 685, 85, 175, 22},  {"lblOstrel", 758, 290, 119, 20},
    };
    auto check = [&] {
        for (const Place& p : places) {
            const RectControl& c = w.ControlByName<RectControl>(p.name);
            EXPECT_EQ(QRect(c.Left(), c.Top(), c.Width(), c.Height()),
                      QRect(p.left, p.top, p.width, p.height))
                << p.name;
        }
    };
    check();
    w.resize(64, 64); // nothing moves or grows with the window
    check();
    w.resize(1600, 900);
    check();

    // The credit's 10 points shrink as far as its box needs: the caption stays whole.
    const QFont credit = w.lblOstrel().font();
    EXPECT_TRUE(credit.italic());
    EXPECT_EQ(w.lblOstrel().DesignFont().pointSize(), 10);
    // The caption's width in that font must fit the label's content area.
    EXPECT_LE(QFontMetricsF(credit).horizontalAdvance(w.lblOstrel().text()),
              w.lblOstrel().contentsRect().width());
    EXPECT_EQ(w.lblOstrel().palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w.lblOstrel().Caption(), "Plinmark team Feb 2021");
    EXPECT_EQ(w.txtInFile().palette().color(QPalette::Base), QColor(239, 239, 239));
    EXPECT_TRUE(w.txtToNorth().ReadOnly());
    EXPECT_TRUE(w.txtToNorth().alignment().testFlag(Qt::AlignRight));
    EXPECT_FALSE(w.txtGeodeticFormat().hasFrame());
    EXPECT_FALSE(w.txtInFile().ReadOnly());
}

TEST_F(MainWindowTest, KeyboardOrderWithEveryControlShownAndEnabled) {
    winMain& w = *window;
    // With every control shown and enabled, none is skipped, and the order comes only from the
    // window's tab order.
    for (RectControl* control : w.Controls()) {
        control->Visible(true);
        control->Enabled(true);
    }
    w.popFrSys().SetFocus();
    std::vector<std::string> order = {"popFrSys"};
    // Twenty Tabs from the first control give all 21 names once each. Whether a further Tab wraps
    // around is not checked.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{
                         "popFrSys",   "popFrCounty", "popFrSPCZone", "popFrUTM",     "popFrUnits",
                         "btnFrParam", "popToSys",    "popToCounty",  "popToSPCZone", "popToUTM",
                         "popToUnits", "btnToParam",  "popIO",        "btnInFile",    "btnOutFile",
                         "txtFrNorth", "txtFrEast",   "btnConvert",   "btnReset",     "btnHelp",
                         "btnQuit"}));
}

TEST_F(MainWindowTest, ManualConversionShowsTheResultTexts) {
    // Reference point R004-01 supplies the typed latitude and longitude and the expected results.
    const test::ReferencePoint& p = test::referencePoint("R004-01");
    winMain& w = *window;
    pick(w.popIO(), "Manual Entry");
    pick(w.popToSys(), "State Plane");
    // The default State Plane zone must be the point's zone. With another zone the expected
    // numbers would not apply, so the test stops here if it is not.
    ASSERT_EQ("SPC " + w.popToSPCZone().SelectedRow(), p.system + " " + p.zone);
    typeAndLeave(w.txtFrNorth(), test::numberText(p.latDms));
    typeAndLeave(w.txtFrEast(), test::numberText(p.lonDms));
    ASSERT_TRUE(w.btnConvert().Enabled());
    QTest::mouseClick(&w.btnConvert(), Qt::LeftButton);

    EXPECT_TRUE(services.messages.empty());
    // Each within half a step of its last shown digit, and a little more.
    EXPECT_NEAR(shownNumber(w.txtToNorth().Text(), " m"), p.north, 1e-4); // m, four decimals
    EXPECT_NEAR(shownNumber(w.txtToEast().Text(), " m"), p.east, 1e-4);
    // 0.01 seconds is about 2.8e-6 degrees, and half of that is about 1.4e-6. The tolerance of
    // 5e-6 degrees (0.018 seconds) leaves room above that.
    EXPECT_NEAR(shownDegrees(w.txtToConv().Text()), p.convergenceDeg, 5e-6); // 0.01"
    EXPECT_NEAR(shownNumber(w.txtToScale().Text(), ""), p.scale, 1e-10);     // ten decimals
    for (TextField* field : {&w.txtToNorth(), &w.txtToEast(), &w.txtToConv(), &w.txtToScale()}) {
        EXPECT_TRUE(field->Enabled()) << field->Name();
        EXPECT_TRUE(field->isVisible()) << field->Name();
    }
}

// The typed coordinates are read with the user's decimal separator: under a decimal comma,
// "45,2212" is a latitude and converts, where a period reader would refuse it as no number.
TEST_F(MainWindowTest, TypedCoordinatesFollowTheUsersDecimalSeparator) {
    // The destructor restores the earlier default locale even when an ASSERT leaves the test
    // early, so later tests read numbers as before.
    struct UserLocale {
        QLocale before;
        ~UserLocale() { QLocale::setDefault(before); }
    } restore;
    // German uses a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    const test::ReferencePoint& p = test::referencePoint("R004-01");
    winMain& w = *window;
    pick(w.popIO(), "Manual Entry");
    pick(w.popToSys(), "State Plane");
    std::string lat = test::numberText(p.latDms);
    std::string lon = test::numberText(p.lonDms);
    // Example: "45.2212" becomes "45,2212", the way a German user would type it.
    std::replace(lat.begin(), lat.end(), '.', ',');
    std::replace(lon.begin(), lon.end(), '.', ',');
    typeAndLeave(w.txtFrNorth(), lat);
    typeAndLeave(w.txtFrEast(), lon);
    QTest::mouseClick(&w.btnConvert(), Qt::LeftButton);

    EXPECT_TRUE(services.messages.empty());
    EXPECT_NEAR(shownNumber(w.txtToNorth().Text(), " m"), p.north, 1e-4);
    EXPECT_NEAR(shownNumber(w.txtToEast().Text(), " m"), p.east, 1e-4);
}

TEST_F(MainWindowTest, RefusalsShowTheirMessagesAndChangeNothing) {
    winMain& w = *window;
    pick(w.popIO(), "Manual Entry");
    typeAndLeave(w.txtFrNorth(), "abc");
    typeAndLeave(w.txtFrEast(), "88.03");
    // The From fields still hold what was typed. The texts are set again below, so the second
    // Convert sees exactly "abc" and "88.03".
    w.btnConvert().click(); // both Geodetic comes first, whatever the typed texts
    pick(w.popToSys(), "State Plane");
    w.txtFrNorth().Text("abc");
    w.txtFrEast().Text("88.03");
    w.btnConvert().click();
    // Two refusals, in order. The first is the both-Geodetic check, which comes before the fields
    // are read; the second is the non-numeric north text.
    EXPECT_EQ(services.messages,
              (std::vector<std::string>{"From and To systems can't both be Geodetic",
                                        "Please enter numeric values for coordinates."}));
    // A refusal fills no result, enables no result field and leaves the typed text as it was.
    EXPECT_EQ(w.txtToNorth().Text(), "");
    EXPECT_FALSE(w.txtToNorth().Enabled());
    EXPECT_EQ(w.txtFrNorth().Text(), "abc");
}

} // namespace
} // namespace plinmark
