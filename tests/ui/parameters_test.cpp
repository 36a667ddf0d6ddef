// The Parameters buttons of the main window and the Parameters window they fill.
#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QSize>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.hpp"
#include "tests/support/zone_rows.hpp"
#include "tests/ui/main_window_fixture.hpp"
#include "ui/parameters_window.hpp"

namespace plinmark {
namespace {

enum class Side { From, To };

// One press: the side's system and zone choice, and what the window shows. Expected
// texts are the catalogue's stored values with their labels.
struct ParametersCase {
    const char* name;
    Side side;
    const char* system;
    const char* zone; // row of the side's county, SPC or UTM pop-up; "" for Wis TM
    std::size_t lineCount;
    std::vector<std::pair<int, const char*>> lines; // line number, whole text
};

// clang-format off
const ParametersCase kCases[] = {
    {"State Plane North", Side::From, "State Plane", "North", 10,
     {{0, "System:  SPC"},
      {1, "Zone:  North"},
      {4, "Central Meridian:  90 D.MS"},
      {5, "Origin Latutide:  45.1 D.MS"},
      {7, "False North:  0 m"},
      {8, "North Std Par:  46.46 D.MS"},
      {9, "South Std Par:  45.34 D.MS"}}},
    {"WTM, its county pop-up not read", Side::To, "Wis TM", "", 9,
     {{0, "System:  WTM"},
      {1, "Zone:  Wis"},
      {6, "False East:  520000 m"},
      {8, "Scale at CM:  0.9996"}}},
    {"WCCS Adams (TM)", Side::From, "County - WCCS", "Adams", 12,
     {{3, "Projection:  TM"},
      {8, "Scale at CM:  0.999999"},
      {9, " "},
      {10, "Geoid Ht:  -35.05 m"},
      {11, "Elevation:  274.321 m"}}},
    {"WCCS Bayfield (LC)", Side::To, "County - WCCS", "Bayfield", 12,
     {{3, "Projection:  LC"},
      {8, "North Std Par:  46.553 D.MS"},
      {9, "South Std Par:  46.245 D.MS"},
      {10, "Geoid Ht:  -30.45 m"},
      {11, "Elevation:  304.801 m"}}},
    {"WisCRS Dane (WC) with its central parallel", Side::From, "County - WisCRS", "Dane", 9,
     {{0, "System:  WisCRS"},
      {3, "Projection:  WC"},
      {4, "Central Meridian:  -89.252 D.MS"},
      {5, "Central Parallel:  43.0410257735 D.MS"},
      {8, "Scale at CP:  1.0000384786"}}},
    {"WisCRS Barron keeps stored zeros", Side::To, "County - WisCRS", "Barron", 9,
     {{0, "System:  WisCRS"}, {6, "False East:  93150.0000 m"}}},
};
// clang-format on

class ParametersButtons : public MainWindowTest {
protected:
    // Chooses the system and zone on one side and presses that side's Parameters button.
    void Press(Side side, std::string_view system, std::string_view zone) {
        const bool from = side == Side::From;
        test::pick(from ? window->popFrSys() : window->popToSys(), system);
        if (system == "State Plane") {
            test::pick(from ? window->popFrSPCZone() : window->popToSPCZone(), zone);
        } else if (system == "UTM") {
            test::pick(from ? window->popFrUTM() : window->popToUTM(), zone);
        } else if (!zone.empty()) {
            test::pick(from ? window->popFrCounty() : window->popToCounty(), zone);
        }
        (from ? window->btnFrParam() : window->btnToParam()).click();
    }
};

TEST_F(ParametersButtons, ShowTheChosenZoneLineByLine) {
    for (const ParametersCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Press(c.side, c.system, c.zone);
        ParametersWindow* shown = test::openWindowOf<ParametersWindow>();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->Title(), c.side == Side::From ? "From Parameters" : "To Parameters");

        // Every line, the last included, is followed by a line break.
        const std::string text = shown->txtParameters().Text();
        std::vector<std::string> lines = Split(text, "\n");
        ASSERT_EQ(lines.back(), "");
        lines.pop_back();
        EXPECT_EQ(lines.size(), c.lineCount);
        for (const auto& [number, expected] : c.lines) {
            ASSERT_LT(static_cast<std::size_t>(number), lines.size());
            EXPECT_EQ(lines[number], expected) << "line " << number;
        }
        shown->PushButton1().click();
        test::deleteClosedWindows();
        EXPECT_EQ(test::openWindowOf<ParametersWindow>(), nullptr);
    }
}

TEST_F(ParametersButtons, APressWhileTheWindowIsOpenReusesIt) {
    Press(Side::From, "State Plane", "North");
    QPointer<ParametersWindow> first = test::openWindowOf<ParametersWindow>();
    ASSERT_FALSE(first.isNull());
    first->txtParameters().Text("typed by the user");

    Press(Side::To, "Wis TM", "");
    test::deleteClosedWindows();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(test::openWindowOf<ParametersWindow>(), first.data());
    EXPECT_EQ(first->Title(), "To Parameters");
    EXPECT_EQ(Split(first->txtParameters().Text(), "\n").front(), "System:  WTM");
    EXPECT_EQ(window->popFrSys().SelectedRow(), "State Plane"); // the main window unchanged

    EXPECT_EQ(test::countWindowsOf<ParametersWindow>(), 1);
}

// Regression: Return typed a line break into the text, which has the focus when the window
// opens, and the window stayed.
TEST_F(ParametersButtons, EnterClosesTheWindowFromItsFocusedText) {
    Press(Side::From, "State Plane", "North");
    QPointer<ParametersWindow> shown = test::openWindowOf<ParametersWindow>();
    ASSERT_FALSE(shown.isNull());
    ASSERT_TRUE(test::waitUntilActive(*shown));
    ASSERT_EQ(QApplication::focusWidget(), &shown->txtParameters());
    const std::string text = shown->txtParameters().Text();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(shown->IsOpen());
    EXPECT_EQ(shown->txtParameters().Text(), text);
    test::deleteClosedWindows();
    EXPECT_TRUE(shown.isNull());

    Press(Side::To, "Wis TM", ""); // Enter on the keypad too
    shown = test::openWindowOf<ParametersWindow>();
    ASSERT_FALSE(shown.isNull());
    ASSERT_TRUE(test::waitUntilActive(*shown));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(shown->IsOpen());
}

TEST_F(ParametersButtons, KeysThatNameNoZoneShowNothingAndChangeNothing) {
    window->DisplayParameters("From Parameters", "SPC", "Nowhere");
    EXPECT_EQ(test::openWindowOf<ParametersWindow>(), nullptr);

    Press(Side::From, "State Plane", "Central");
    ParametersWindow* shown = test::openWindowOf<ParametersWindow>();
    ASSERT_NE(shown, nullptr);
    const std::string before = shown->txtParameters().Text();
    window->DisplayParameters("To Parameters", "", "");
    EXPECT_EQ(shown->Title(), "From Parameters");
    EXPECT_EQ(shown->txtParameters().Text(), before);
    EXPECT_TRUE(services.messages.empty());
}

// Regression: with the platform's font the central parallel of a WisCRS Lambert county
// ("Central Parallel:  44.2500566311 D.MS", Portage) is wider than the design's text area,
// and "D.MS" wrapped onto a line of its own. Every zone is shown in the one window, reused,
// so a longer text after a shorter one must fit too, and a text that fits the design brings
// the window back to the design's size.
TEST_F(ParametersButtons, NoLineOfAnyZoneWraps) {
    const QSize designSize(232, 250);               // the window's design: content area, pixels
    const int designRightMargin = 232 - (10 + 209); // right of the text area
    const ParamTable& zones = test::catalogue();
    for (std::size_t r = 1; r < zones.size(); ++r) {
        const ZParams& row = zones[r];
        SCOPED_TRACE(test::zoneName(row));
        window->DisplayParameters("To Parameters", row[ParamColumn::System],
                                  row[ParamColumn::Zone]);
        ParametersWindow* shown = test::openWindowOf<ParametersWindow>();
        ASSERT_NE(shown, nullptr);
        const TextArea& area = shown->txtParameters();
        const auto* layout =
            qobject_cast<QPlainTextDocumentLayout*>(area.document()->documentLayout());
        ASSERT_NE(layout, nullptr);
        for (QTextBlock line = area.document()->begin(); line.isValid(); line = line.next()) {
            layout->ensureBlockLayout(line);
            EXPECT_EQ(line.layout()->lineCount(), 1) << '"' << line.text().toStdString() << '"';
        }
        // A widened window keeps the design's margins and the OK button centred.
        EXPECT_EQ(shown->height(), designSize.height());
        EXPECT_GE(shown->width(), designSize.width());
        EXPECT_EQ(shown->width() - (area.Left() + area.Width()), designRightMargin);
        const PushButton& ok = shown->PushButton1();
        EXPECT_NEAR(ok.Left() + ok.Width() / 2.0, shown->width() / 2.0, 0.5);
    }

    window->DisplayParameters("To Parameters", "WTM", "Wis"); // every line fits the design
    ParametersWindow* shown = test::openWindowOf<ParametersWindow>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size(), designSize);
    EXPECT_EQ(shown->txtParameters().Width(), 209);
    EXPECT_EQ(shown->PushButton1().Left(), 76);
}

// Regression: the window was fitted to its text on every change, so typing into the (editable)
// text area widened it without limit (232 to 890 pixels after 120 characters). Only showing
// a zone's parameters sizes it.
TEST_F(ParametersButtons, TypingIntoTheTextChangesNoSize) {
    window->DisplayParameters("From Parameters", "WTM", "Wis");
    ParametersWindow* shown = test::openWindowOf<ParametersWindow>();
    ASSERT_NE(shown, nullptr);
    const QSize before = shown->size();
    const int areaWidth = shown->txtParameters().Width();
    shown->txtParameters().setFocus();
    shown->txtParameters().moveCursor(QTextCursor::End);
    QTest::keyClicks(&shown->txtParameters(), QString(120, QLatin1Char('W')));
    EXPECT_EQ(shown->size(), before);
    EXPECT_EQ(shown->txtParameters().Width(), areaWidth);
}

} // namespace
} // namespace plinmark
