/*
 * Checks prepareConvertRequest and btnConvert_Action against the shared test catalogue, with a
 * RecordingView collecting each message and result text. Tables of cases cover refusals in order
 * of precedence, the keys and direction formed from the window's choices, every system and zone
 * choice reaching its own catalogue row, and failed zone lookups that name their keys and write
 * nothing. Each case builds a fresh WindowChoices and RecordingView, so nothing carries over
 * between cases. The only shared state is the scratch output path of the last test, which is
 * removed before each case.
 */
#include "conversion/convert_request.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/county_list.hpp"
#include "conversion/window_vocabulary.hpp"
#include "platform/text.hpp"
#include "tests/support/recording_view.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark {
namespace {

using test::catalogue;
using test::RecordingView;

// One row per refusal check. With Files chosen, the typed north and east texts are not read, so
// files_ignore_typed_texts goes ahead even though north holds letters.
struct RefusalCase {
    const char* name;
    const char* frSys;
    const char* toSys;
    const char* io;
    const char* north;
    const char* east;
    const char* message; // nullptr: the request goes ahead without a message
};

// clang-format off
constexpr RefusalCase kRefusals[] = {
    {"both_geodetic_files",          "Geodetic",    "Geodetic", "Files",        "",      "",      "From and To systems can't both be Geodetic"},
    {"both_geodetic_before_numbers", "Geodetic",    "Geodetic", "Manual Entry", "abc",   "xyz",   "From and To systems can't both be Geodetic"},
    {"north_letters",                "Geodetic",    "UTM",      "Manual Entry", "abc",   "89.30", "Please enter numeric values for coordinates."},
    {"east_letters",                 "Geodetic",    "UTM",      "Manual Entry", "45.30", "abc",   "Please enter numeric values for coordinates."},
    {"east_empty",                   "State Plane", "Geodetic", "Manual Entry", "1000",  "",      "Please enter numeric values for coordinates."},
    {"files_ignore_typed_texts",     "Geodetic",    "UTM",      "Files",        "abc",   "",      nullptr},
    {"manual_numbers",               "Geodetic",    "UTM",      "Manual Entry", "45.30", "89.30", nullptr},
};
// clang-format on

TEST(ConvertRequest, RefusesWithOneMessageInOrderOfPrecedence) {
    // The table order shows precedence: in both_geodetic_before_numbers the both-Geodetic refusal
    // wins even though both typed fields hold letters, so the system check runs before the numeric
    // check.
    for (const auto& c : kRefusals) {
        SCOPED_TRACE(c.name);
        WindowChoices choices;
        choices.popFrSys = c.frSys;
        choices.popToSys = c.toSys;
        choices.popIO = c.io;
        choices.txtFrNorth = c.north;
        choices.txtFrEast = c.east;
        RecordingView view;
        const auto request = prepareConvertRequest(choices, catalogue(), view);
        // A refusal gives no request and exactly one message. Going ahead gives a request and no
        // message at all.
        if (c.message) {
            EXPECT_FALSE(request);
            EXPECT_EQ(view.messages, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(request);
            EXPECT_TRUE(view.messages.empty());
        }
        // Preparing a request, refused or not, fills no result texts.
        EXPECT_TRUE(view.texts.empty());
    }
}

// The table's direction follows which side is Geodetic: LatLonToGrid when From is, GridToLatLon
// when To is, and GridToGrid when neither is.
struct KeyCase {
    const char* name;
    const char* frSys;
    const char* frCounty;
    const char* toSys;
    const char* toCounty;
    DirectionCode direction;
    const char* frKeys[2]; // system and zone of ZParamsFr; empty for a geodetic side
    const char* toKeys[2];
    const char* frProjection;
    const char* toProjection;
};

// The State Plane and UTM pop-ups of the two sides hold different rows, so each case also
// shows which pop-up a side's zone key comes from.
using enum DirectionCode;
// clang-format off
constexpr KeyCase kKeys[] = {
    {"geodetic_to_spc",  "Geodetic",        "Adams", "State Plane",     "Adams", LatLonToGrid, {"", ""},            {"SPC", "Central"},   "",   "LC"},
    {"wiscrs_to_geo",    "County - WisCRS", "Adams", "Geodetic",        "Adams", GridToLatLon, {"WisCRS", "Adams"}, {"", ""},             "TM", ""},
    {"wtm_to_utm",       "Wis TM",          "Adams", "UTM",             "Adams", GridToGrid,   {"WTM", "Wis"},      {"UTM", "16"},        "TM", "TM"},
    {"wccs_wiscrs_dane", "County - WCCS",   "Dane",  "County - WisCRS", "Dane",  GridToGrid,   {"WCCS", "Dane"},    {"WisCRS", "Dane"},   "LC", "WC"},
    {"utm_to_spc",       "UTM",             "Adams", "State Plane",     "Adams", GridToGrid,   {"UTM", "15"},       {"SPC", "Central"},   "TM", "LC"},
    {"spc_to_wccs",      "State Plane",     "Adams", "County - WCCS",   "Wood",  GridToGrid,   {"SPC", "North"},    {"WCCS", "Wood"},     "LC", "LC"},
};
// clang-format on

TEST(ConvertRequest, FormsKeysLooksUpZonesAndChoosesDirection) {
    // Both sides' SPC and UTM pop-ups hold different values (North and Central, 15 and 16), so
    // reading the wrong side's pop-up gives a wrong key. For example, utm_to_spc expects UTM 15
    // from the From pop-up and SPC Central from the To pop-up.
    for (const auto& c : kKeys) {
        SCOPED_TRACE(c.name);
        WindowChoices choices;
        choices.popFrSys = c.frSys;
        choices.popToSys = c.toSys;
        choices.popFrCounty = c.frCounty;
        choices.popToCounty = c.toCounty;
        choices.popFrSPCZone = "North";
        choices.popToSPCZone = "Central";
        choices.popFrUTM = "15";
        choices.popToUTM = "16";
        RecordingView view;
        const auto request = prepareConvertRequest(choices, catalogue(), view);
        ASSERT_TRUE(request);
        EXPECT_TRUE(view.messages.empty());
        EXPECT_EQ(request->direction, c.direction);
        EXPECT_EQ(request->ZParamsFr[ParamColumn::System], c.frKeys[0]);
        EXPECT_EQ(request->ZParamsFr[ParamColumn::Zone], c.frKeys[1]);
        EXPECT_EQ(request->ZParamsFr[ParamColumn::Projection], c.frProjection);
        EXPECT_EQ(request->ZParamsTo[ParamColumn::System], c.toKeys[0]);
        EXPECT_EQ(request->ZParamsTo[ParamColumn::Zone], c.toKeys[1]);
        EXPECT_EQ(request->ZParamsTo[ParamColumn::Projection], c.toProjection);
        // A geodetic side keeps its twelve empty texts.
        for (const ZParams* row : {&request->ZParamsFr, &request->ZParamsTo}) {
            // Only a side whose System column is empty, that is a geodetic side, is required to
            // equal a default ZParams.
            if ((*row)[ParamColumn::System].empty()) {
                EXPECT_EQ(*row, ZParams{});
            }
        }
    }
}

// The window's lists and the catalogue agree: every system with every row of the zone
// pop-up it reads names its own zone on either side, and together they reach every zone.
TEST(ConvertRequest, EveryChoiceOfTheWindowNamesItsOwnZone) {
    // Holds the System and Zone columns as the catalogue stores them. Repeats collapse in the set,
    // so its size counts distinct rows.
    std::set<std::pair<std::string, std::string>> reached; // stored system and zone
    for (const SystemChoiceRow& system : kSystemChoiceRows) {
        std::vector<std::string_view> zones;
        // The zone source picks which list the window offers for the system. A Fixed system reads
        // no pop-up, so a single empty zone stands for it.
        switch (system.zone) {
        case ZoneSource::County:
            zones.assign(kCountyList.begin(), kCountyList.end());
            break;
        case ZoneSource::SPCZone:
            zones.assign(kSPCZones.begin(), kSPCZones.end());
            break;
        case ZoneSource::UTMZone:
            zones.assign(kUTMZones.begin(), kUTMZones.end());
            break;
        case ZoneSource::Fixed:
            zones.push_back(""); // no pop-up is read
            break;
        case ZoneSource::None:
            continue; // Geodetic
        }
        for (const std::string_view zone : zones) {
            SCOPED_TRACE(std::string(system.text) + " " + std::string(zone));
            // An empty zone means a Fixed system, whose expected zone is the row's fixedZoneKey
            // instead of the pop-up text.
            const std::string expectedZone(zone.empty() ? system.fixedZoneKey : zone);
            WindowChoices fromChoice;
            fromChoice.chooseFrom(system.text, zone, kUnits[0]);
            WindowChoices toChoice;
            toChoice.chooseTo(system.text, zone, kUnits[0]);
            RecordingView view;
            // Both requests share one view, so the single empty-messages check covers both of
            // them.
            const auto fromRequest = prepareConvertRequest(fromChoice, catalogue(), view);
            const auto toRequest = prepareConvertRequest(toChoice, catalogue(), view);
            ASSERT_TRUE(fromRequest && toRequest);
            EXPECT_TRUE(view.messages.empty());
            // The same system and zone must resolve to the same catalogue row whether chosen as
            // From or as To.
            EXPECT_EQ(fromRequest->ZParamsFr, toRequest->ZParamsTo);
            const ZParams& row = fromRequest->ZParamsFr;
            // The system key is compared with TextEquals, while the zone must match exactly.
            EXPECT_TRUE(TextEquals(row[ParamColumn::System], system.SystemKey));
            EXPECT_EQ(row[ParamColumn::Zone], expectedZone);
            reached.emplace(row[ParamColumn::System], row[ParamColumn::Zone]);
        }
    }
    // The distinct rows reached, plus row 0, must equal the catalogue size, so every zone row is
    // reachable from some window choice. Geodetic adds no row to the set.
    EXPECT_EQ(reached.size() + 1, catalogue().size()); // row 0 is no zone
}

// A failed lookup must surface as a message, not an exception, before any file work begins.
TEST(ConvertRequest, FailedLookupNamesTheKeysAndConvertsNothing) {
    struct Case {
        const char* name;
        const char* frUTM;
        const char* toSPCZone;
        const char* message;
    };
    // The From side is looked up first: when both fail, only its keys are named.
    // clang-format off
    constexpr Case kCases[] = {
        {"from_fails", "17", "Central", "Zone not found: UTM 17"},
        {"both_fail",  "17", "East",    "Zone not found: UTM 17"},
        {"to_fails",   "16", "East",    "Zone not found: SPC East"},
    };
    // clang-format on
    const test::ScratchFolder scratch;
    const auto out = scratch.folder / "out.csv";
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Removing the file first means the exists check at the end reflects only this case.
        std::filesystem::remove(out);
        WindowChoices choices;
        choices.popFrSys = "UTM";
        choices.popFrUTM = c.frUTM;
        choices.popToSys = "State Plane";
        choices.popToSPCZone = c.toSPCZone;
        choices.popIO = "Files";
        choices.OutFile = out; // no input is chosen: a batch would raise
        RecordingView view;
        // No input file is chosen, so reaching the batch would raise. The failed lookup must stop
        // the action first with only its message, and the output is never created.
        EXPECT_NO_THROW(btnConvert_Action(choices, catalogue(), view));
        EXPECT_EQ(view.messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

} // namespace
} // namespace plinmark
