#include "conversion/traffic_director.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "geodesy/angles.hpp"
#include "platform/number_parse.hpp"
#include "tests/support/recording_view.hpp"
#include "tests/support/reference_points.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark {
namespace {

using test::referencePoint;
using test::referencePoints;
using test::zoneRow;

// The agreement with PROJ that the projection routines reach (their own tests hold them to
// it), widened by the micrometre rounding of the reference file.
constexpr double kLengthTol = 5e-5;                                // m
constexpr double kConvTol = 0.001 / 3600 * std::numbers::pi / 180; // rad (0.001 arc-second)
constexpr double kScaleTol = 3e-9;
constexpr double kAngleTol = 2e-11; // rad, about 0.1 mm on the ground

// The Geodetic side keeps the zone and units rows the user chose before switching it to
// Geodetic, hidden. They change nothing: the typed point shows the same result as with
// that side untouched, the reference point's (a geodetic input scaled by the From foot, or
// a latitude divided by the To foot, would show far off).
TEST(TrafficDirector, TheGeodeticSideKeepsNoPartOfItsHiddenChoices) {
    const auto& ref = referencePoint("R004-01"); // SPC North
    const ZParams empty{};
    const ZParams spcNorth = zoneRow("SPC", "North");
    const ZParams stale = zoneRow("WisCRS", "Dane"); // a row of another family

    struct Case {
        const char* name;
        DirectionCode direction;
        const char* north; // typed
        const char* east;
    };
    const std::string refNorth = test::numberText(ref.north);
    const std::string refEast = test::numberText(ref.east);
    const Case kCases[] = {
        {"geodetic_to_grid", DirectionCode::LatLonToGrid, "45.2212", "88.0300"},
        {"grid_to_geodetic", DirectionCode::GridToLatLon, refNorth.c_str(), refEast.c_str()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const bool fromGeodetic = c.direction == DirectionCode::LatLonToGrid;
        WindowChoices choices;
        choices.popIO = "Manual Entry";
        choices.txtFrNorth = c.north;
        choices.txtFrEast = c.east;
        const ZParams& zoneFr = fromGeodetic ? empty : spcNorth;
        const ZParams& zoneTo = fromGeodetic ? spcNorth : empty;

        test::RecordingView untouched;
        TrafficDirector(c.direction, zoneFr, zoneTo, choices, untouched);

        for (const char* units : {"Survey ft", "Int'l ft"}) {
            SCOPED_TRACE(units);
            (fromGeodetic ? choices.popFrUnits : choices.popToUnits) = units;
            test::RecordingView hidden;
            TrafficDirector(c.direction, fromGeodetic ? stale : zoneFr,
                            fromGeodetic ? zoneTo : stale, choices, hidden);
            EXPECT_EQ(hidden.calls, untouched.calls);
        }

        // The untouched result is the reference point's.
        const auto& texts = untouched.texts;
        if (fromGeodetic) {
            ASSERT_EQ(texts.size(), 4u);
            std::string north = texts.at(ResultField::txtToNorth);
            std::erase(north, ',');
            EXPECT_NEAR(std::stod(north), ref.north, 1e-4);
        } else {
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(texts.at(ResultField::txtToNorth), "+45°22'12.000000\"");
            // 88°03'00" less a trace, shown without carry into the minutes.
            EXPECT_TRUE(texts.at(ResultField::txtToEast).starts_with("+88°02'60.0000"));
        }
    }
}

TEST(UnitScaling, FeetToMetersUsesTheFootOfTheCode) {
    struct Case {
        const char* code;
        double metres; // for 1000 feet
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"S", 1000 * 0.30480060960121924},
        {"s", 1000 * 0.30480060960121924}, // codes compare without regard to case
        {"I", 304.8},                        // exactly
        {"F", 304.8},                        // any other code: the international foot
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        Coords pt;
        pt.InNorth = 1000;
        pt.InEast = -1000;
        pt.OutNorth = 7; // not touched
        FeetToMeters(c.code, pt);
        EXPECT_EQ(pt.InNorth, c.metres);
        EXPECT_EQ(pt.InEast, -c.metres);
        EXPECT_EQ(pt.OutNorth, 7);
    }
}

TEST(UnitScaling, MetersToFeetDividesByTheLiteral) {
    Coords pt;
    pt.InNorth = 5; // not touched
    pt.OutNorth = 1;
    pt.OutEast = 3;
    MetersToFeet("S", pt);
    // 1 / f and 3 / f: a multiplication by 3937/1200 would give 3.2808333333333333 for the
    // first, one by the reciprocal of f 9.8424999999999976 for the second.
    EXPECT_EQ(pt.OutNorth, 0x1.a3f258bf258bep+1); // 3.2808333333333328
    EXPECT_EQ(pt.OutEast, 0x1.3af5c28f5c28fp+3);  // 9.8424999999999994
    EXPECT_EQ(pt.InNorth, 5);

    pt.OutNorth = 304.8;
    pt.OutEast = -304.8;
    MetersToFeet("I", pt);
    EXPECT_EQ(pt.OutNorth, 1000);
    EXPECT_EQ(pt.OutEast, -1000);
}

TEST(PointPipeline, GridResultGoesIntoTheToUnit) {
    struct Case {
        const char* units;
        bool feet;
        double length; // for 304.8 m
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"Meters",    false, 304.8},                       // untouched
        {"Survey ft", true,  304.8 / 0.30480060960121924}, // a true division
        {"Int'l ft",  true,  1000},
        {"Furlongs",  true,  1000},                        // another code: the international foot
    };
    // clang-format on
    const ZParams empty{};
    const ZParams utm16 = zoneRow("UTM", "16");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.units);
        const PointPipeline p(DirectionCode::LatLonToGrid, empty, utm16, "Survey ft", c.units);
        EXPECT_EQ(p.to().unit.feet, c.feet);
        Coords pt;
        pt.InNorth = 5; // not touched
        pt.OutNorth = 304.8;
        pt.OutEast = -304.8;
        pt.Conv = 0.5;
        pt.Scale = 0.9996;
        p.intoToUnit(pt);
        EXPECT_EQ(pt.OutNorth, c.length);
        EXPECT_EQ(pt.OutEast, -c.length);
        EXPECT_EQ(pt.InNorth, 5);
        EXPECT_EQ(pt.Conv, 0.5);
        EXPECT_EQ(pt.Scale, 0.9996);
    }
}

TEST(PointPipeline, TypedFeetEnterTheInverseInMetres) {
    // A north of 1000 and an east of 2,000,000 in the From unit give exactly the result of
    // the same point given in metres.
    struct Case {
        const char* units;
        double foot;
    };
    constexpr Case kCases[] = {{"Survey ft", 0.30480060960121924}, {"Int'l ft", 0.3048}};
    const ZParams empty{};
    const ZParams spcNorth = zoneRow("SPC", "North");
    const PointPipeline inMetres(DirectionCode::GridToLatLon, spcNorth, empty, "Meters", "Meters");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.units);
        const PointPipeline inFeet(DirectionCode::GridToLatLon, spcNorth, empty, c.units, "Meters");
        Coords feet;
        feet.InNorth = 1000;
        feet.InEast = 2000000;
        inFeet.convert(feet);
        Coords metres;
        metres.InNorth = 1000 * c.foot;
        metres.InEast = 2000000 * c.foot;
        inMetres.convert(metres);
        EXPECT_EQ(feet.InNorth, 1000 * c.foot);
        EXPECT_EQ(feet.OutNorth, metres.OutNorth);
        EXPECT_EQ(feet.OutEast, metres.OutEast);
        EXPECT_EQ(feet.Conv, metres.Conv);
        EXPECT_EQ(feet.Scale, metres.Scale);
    }
}

// Every reference point, in both directions, through the zone's row from the catalogue:
// each family on each side is wired to its own routines and records.
TEST(PointPipeline, ConvertsTheReferencePointsBothWays) {
    const ZParams empty{};
    const auto points = referencePoints();
    ASSERT_EQ(points.size(), 42u);
    for (const auto& ref : points) {
        SCOPED_TRACE(ref.system + " " + ref.zone + " " + ref.name);
        const ZParams row = zoneRow(ref.system, ref.zone);
        ASSERT_EQ(row[ParamColumn::Projection], ref.projection);

        const PointPipeline direct(DirectionCode::LatLonToGrid, empty, row, "Meters", "Meters");
        Coords pt;
        pt.InNorth = ref.latDms;
        pt.InEast = ref.lonDms;
        direct.convert(pt);
        EXPECT_NEAR(pt.OutNorth, ref.north, kLengthTol);
        EXPECT_NEAR(pt.OutEast, ref.east, kLengthTol);
        EXPECT_NEAR(pt.Conv, DDtoRad(ref.convergenceDeg), kConvTol);
        EXPECT_NEAR(pt.Scale, ref.scale, kScaleTol);

        const PointPipeline inverse(DirectionCode::GridToLatLon, row, empty, "Meters", "Meters");
        pt = Coords{};
        pt.InNorth = ref.north;
        pt.InEast = ref.east;
        inverse.convert(pt);
        EXPECT_NEAR(pt.OutNorth, DMStoRad(ref.latDms), kAngleTol);
        EXPECT_NEAR(pt.OutEast, DMStoRad(ref.lonDms), kAngleTol);
        EXPECT_NEAR(pt.Conv, DDtoRad(ref.convergenceDeg), kConvTol);
        EXPECT_NEAR(pt.Scale, ref.scale, kScaleTol);
    }
}

TEST(PointPipeline, GridToGridEndsWithTheToZone) {
    // Pairs of reference points at one latitude and longitude in two zones: the From
    // point converts to the To point, with the To zone's convergence and scale.
    struct Case {
        const char* from;
        const char* to;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"R001-01", "R003-01"}, // WTM to UTM 16
        {"R003-01", "R001-01"}, // UTM 16 to WTM
        {"R019-07", "R091-07"}, // WCCS Dane (LC, enlarged) to WisCRS Dane (WC)
        {"R091-25", "R019-25"}, // and back
        {"R004-13", "R004-13"}, // SPC North to itself: the point comes back
        {"R091-01", "R091-01"}, // WisCRS Dane to itself
        {"R007-19", "R007-19"}, // WCCS Adams to itself
        {"R105-25", "R105-25"}, // WisCRS Jackson to itself
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        const auto& from = referencePoint(c.from);
        const auto& to = referencePoint(c.to);
        const ZParams rowFr = zoneRow(from.system, from.zone);
        const ZParams rowTo = zoneRow(to.system, to.zone);
        const PointPipeline pipeline(DirectionCode::GridToGrid, rowFr, rowTo, "Meters", "Meters");
        Coords pt;
        pt.InNorth = from.north;
        pt.InEast = from.east;
        pipeline.convert(pt);
        const double lengthTol = c.from == c.to ? 1e-6 : 2 * kLengthTol;
        EXPECT_NEAR(pt.OutNorth, to.north, lengthTol);
        EXPECT_NEAR(pt.OutEast, to.east, lengthTol);
        EXPECT_NEAR(pt.Conv, DDtoRad(to.convergenceDeg), kConvTol);
        EXPECT_NEAR(pt.Scale, to.scale, kScaleTol);
    }
}

// Every zone of the catalogue, not only those the projection tests pick: its origin gives
// its false origin, and points of the state (42.4 to 47.2 N, 86.7 to 93.0 W) within 3.5
// degrees of its central meridian come back through grid and geodetic. A row that its
// family cannot carry (a central meridian signed for the other convention, a "WC" scale
// that reads 0, a meridian outside the state) fails here.
TEST(PointPipeline, EveryCatalogueZoneRoundTripsOverTheState) {
    struct FamilyTolerance {
        double latLon; // rad
        double conv;   // rad, inverse against direct
        double scale;
    };
    const double arcSecond = DDtoRad(1.0 / 3600);
    // The "WC" inverse stops within its latitude tolerance, 5e-7 arc-second; the two "TM"
    // series give convergence and scale that differ by up to 3.7e-5 arc-second and 6.8e-10.
    const std::map<std::string, FamilyTolerance> kTolerances = {
        {"LC", {1e-6 * arcSecond, 1e-6 * arcSecond, 1e-12}},
        {"TM", {1e-6 * arcSecond, 1e-4 * arcSecond, 1e-9}},
        {"WC", {5e-7 * arcSecond, 5e-7 * arcSecond, 1e-12}},
    };
    const ZParams empty{};
    const ParamTable& Param = test::catalogue();
    for (std::size_t r = 1; r < Param.size(); ++r) {
        const ZParams& row = Param[r];
        SCOPED_TRACE(row[ParamColumn::System] + " " + row[ParamColumn::Zone]);
        const FamilyTolerance& tol = kTolerances.at(row[ParamColumn::Projection]);
        const PointPipeline direct(DirectionCode::LatLonToGrid, empty, row, "Meters", "Meters");
        const PointPipeline inverse(DirectionCode::GridToLatLon, row, empty, "Meters", "Meters");

        // "WC" rows store the central meridian east positive.
        const double meridian = std::fabs(Val(row[ParamColumn::CentralMeridian]));
        Coords origin;
        origin.InNorth = Val(row[ParamColumn::OriginLatitude]);
        origin.InEast = meridian;
        direct.convert(origin);
        EXPECT_EQ(origin.OutNorth, Val(row[ParamColumn::FalseNorth]));
        EXPECT_EQ(origin.OutEast, Val(row[ParamColumn::FalseEast]));

        int points = 0;
        for (int i = 0; i <= 24; ++i) {
            for (int j = 0; j <= 21; ++j) {
                const double lat = 42.4 + 0.2 * i;
                const double lon = 86.7 + 0.3 * j;
                if (std::fabs(lon - DMStoDD(meridian)) > 3.5) {
                    continue;
                }
                ++points;
                Coords d;
                d.InNorth = DDtoDMS(lat);
                d.InEast = DDtoDMS(lon);
                direct.convert(d);
                Coords back;
                back.InNorth = d.OutNorth;
                back.InEast = d.OutEast;
                inverse.convert(back);
                EXPECT_NEAR(back.OutNorth, DMStoRad(DDtoDMS(lat)), tol.latLon) << lat << " " << lon;
                EXPECT_NEAR(back.OutEast, DMStoRad(DDtoDMS(lon)), tol.latLon) << lat << " " << lon;
                EXPECT_NEAR(back.Conv, d.Conv, tol.conv) << lat << " " << lon;
                EXPECT_NEAR(back.Scale, d.Scale, tol.scale) << lat << " " << lon;
            }
        }
        EXPECT_GT(points, 100);
    }
}

TEST(TrafficDirector, ReadsTypedPointsInTheUserLocale) {
    // Reference point R004-01 typed with a period and with a decimal comma: the same texts.
    const auto& ref = referencePoint("R004-01");
    const ZParams empty{};
    const ZParams spcNorth = zoneRow("SPC", "North");
    WindowChoices choices;
    choices.popIO = "Manual Entry";
    choices.popToSys = "State Plane";
    choices.popToUnits = "Survey ft";

    choices.txtFrNorth = "45.2212";
    choices.txtFrEast = "88.0300";
    test::RecordingView period;
    TrafficDirector(DirectionCode::LatLonToGrid, empty, spcNorth, choices, period);

    choices.locale.decimalSeparator = ",";
    choices.txtFrNorth = "45,2212";
    choices.txtFrEast = "88,0300";
    test::RecordingView comma;
    TrafficDirector(DirectionCode::LatLonToGrid, empty, spcNorth, choices, comma);

    EXPECT_EQ(comma.calls, period.calls);
    ASSERT_EQ(period.texts.size(), 4u);
    std::string north = period.texts[ResultField::txtToNorth];
    ASSERT_GT(north.size(), 4u);
    EXPECT_EQ(north.substr(north.size() - 4), " sft");
    std::erase(north, ',');
    EXPECT_NEAR(std::stod(north), ref.north / 0.30480060960121924, 2e-4); // ft
}

} // namespace
} // namespace plinmark
