/*
 * Checks what Display_Results writes to a RecordingView, which logs each enable and text call in
 * order. A geodetic result gets only its north and east fields, shown as signed DMS with six
 * decimals. A grid result gets all four fields, enabled before any text is set. Lengths carry
 * thousands separators, four decimals and a suffix for the To unit; convergence is signed DMS with
 * two decimals, and scale has ten decimals split into groups of five.
 */
#include "conversion/display_results.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geodesy/angles.hpp"
#include "tests/support/recording_view.hpp"

namespace plinmark {
namespace {

using test::RecordingView;

TEST(DisplayResults, GeodeticResultShowsLatitudeAndLongitudeOnly) {
    Coords pt;
    pt.OutNorth = DMStoRad(42.1836);
    pt.OutEast = DMStoRad(89.3012); // west positive: shows "+"
    // Nonzero convergence and scale, so the expected calls show they are skipped rather than
    // blanked.
    pt.Conv = 1;
    pt.Scale = 2;
    WindowChoices choices;
    choices.popToUnits = "Survey ft"; // not read for a geodetic result
    RecordingView view;
    Display_Results(DirectionCode::GridToLatLon, pt, choices, view);
    const std::vector<std::string> expected = {
        "enable txtToNorth",
        "enable txtToEast",
        "text txtToNorth +42°18'36.000000\"",
        "text txtToEast +89°30'12.000000\"",
    };
    EXPECT_EQ(view.calls, expected); // txtToConv and txtToScale untouched
}

TEST(DisplayResults, GridResultInEachUnit) {
    struct Case {
        const char* units;
        const char* north;
        const char* east;
    };
    // North 304.8 m and east 609,600 m; a survey foot is 1200/3937 m.
    // clang-format off
    constexpr Case kCases[] = {
        {"Meters",    "304.8000 m",     "609,600.0000 m"},
        {"Survey ft", "999.9980 sft",   "1,999,996.0000 sft"},
        {"Int'l ft",  "1,000.0000 ift", "2,000,000.0000 ift"},
        {"Furlongs",  "1,000.0000",     "2,000,000.0000"}, // another code: no suffix
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.units);
        Coords pt;
        pt.OutNorth = 304.8;
        pt.OutEast = 609600;
        // Packed -1°02'03.45" comes back out with its minus sign and two decimals of seconds.
        pt.Conv = DMStoRad(-1.020345);
        // 0.9996 padded to ten decimals, 0.9996000000, then split as "0.99960 00000".
        pt.Scale = 0.9996;
        WindowChoices choices;
        choices.popToUnits = c.units;
        RecordingView view;
        Display_Results(DirectionCode::LatLonToGrid, pt, choices, view);
        const std::vector<std::string> expected = {
            "enable txtToNorth",
            "enable txtToEast",
            "enable txtToConv",
            "enable txtToScale",
            std::string("text txtToNorth ") + c.north,
            std::string("text txtToEast ") + c.east,
            "text txtToConv -1°02'03.45\"",
            "text txtToScale 0.99960 00000",
        };
        EXPECT_EQ(view.calls, expected);
    }
}

TEST(DisplayResults, ConvergenceSignAndScaleGroups) {
    struct Case {
        const char* name;
        double convDms; // packed DMS, positive east of the central meridian
        double scale;
        const char* conv;
        const char* scaleText;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"east_small",  0.0012,    1.0000384786, "+0°00'12.00\"",  "1.00003 84786"},
        {"west",       -2.1234567, 0.99990001,   "-2°12'34.57\"",  "0.99990 00100"},
        {"zero",        0,         1,            "+0°00'00.00\"",  "1.00000 00000"},
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Coords pt;
        pt.Conv = DMStoRad(c.convDms);
        pt.Scale = c.scale;
        WindowChoices choices;
        RecordingView view;
        Display_Results(DirectionCode::GridToGrid, pt, choices, view);
        EXPECT_EQ(view.texts[ResultField::txtToConv], c.conv);
        EXPECT_EQ(view.texts[ResultField::txtToScale], c.scaleText);
    }
}

} // namespace
} // namespace plinmark
