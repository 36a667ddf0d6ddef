// The conversion dispatcher: sets up the sides that take part once per request, then runs
// each point through its pipeline (packed DMS to radians or feet to metres, the From
// zone's inverse, the To zone's direct). A typed point goes to the result display, a file
// of points to the batch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/conversion_view.hpp"
#include "conversion/window_choices.hpp"
#include "geodesy/records.hpp"

namespace plinmark {

// The DirectionCode texts.
inline constexpr std::string_view kLatLonToGrid = "LL.NE"; // From system Geodetic
inline constexpr std::string_view kGridToLatLon = "NE.LL"; // To system Geodetic
inline constexpr std::string_view kGridToGrid = "NE.NE";   // through geodetic

enum class Direction { LatLonToGrid, GridToLatLon, GridToGrid };

// The direction of a DirectionCode text (letter case ignored); nullopt for any other text.
std::optional<Direction> directionFromCode(std::string_view DirectionCode);

// Metres per foot. Both stay these literals: 1200/3937 computed in doubles is one unit in
// the last place smaller than the survey foot's literal.
inline constexpr double kSurveyFoot = 0.30480060960121924;
inline constexpr double kInternationalFoot = 0.3048;

// A UnitCode is the first character of a units row ("Meters", "Survey ft", "Int'l ft").
// "S" (letter case ignored) is the US survey foot, any other code the international foot;
// callers never pass "M", which is not scaled.
// Multiplies InNorth, then InEast, by the foot length of UnitCode.
void FeetToMeters(std::string_view UnitCode, Coords& pt);
// Divides OutNorth, then OutEast, by the foot length of UnitCode (a true division).
void MetersToFeet(std::string_view UnitCode, Coords& pt);

// The family of a zone's projection, by its ProjectionCode.
enum class ProjectionFamily {
    None,      // a side that takes no part, or a code other than these
    Conic,     // "LC"
    Cylindric, // "TM"
    WisCRS,    // "WC"
};

// One side of a conversion: its zone row, its ellipsoid and the constants of its zone's
// family. Set up once per request; each record stays zero unless the set-up of its side
// fills it: a side that takes no part, or a family that its zone does not use.
struct ConversionSide {
    const ZParams* row = nullptr; // the request's row of this side (empty for Geodetic)
    ProjectionFamily family = ProjectionFamily::None;
    EllParams ell;
    ConicConsts conic;
    CylindricConsts cylindric;
    SeriesCoefs U_Coefs{}, V_Coefs{};
    WisCRSConsts wisCRS;
};

// The set-up of one request and its per-point pipeline, shared by the typed point and the
// batch. Holds pointers to the two rows, which must outlive it.
class PointPipeline {
public:
    // Sets up, once, the sides that take part: the To side for "LL.NE", the From side for
    // "NE.LL", the From side and then the To side for "NE.NE". frUnits is the text of the
    // From units row; it scales the grid input of "NE.LL" and "NE.NE".
    PointPipeline(Direction direction, const ZParams& ZParamsFr, const ZParams& ZParamsTo,
                  std::string_view frUnits);

    // Converts the point that InNorth and InEast hold as read (packed DMS, longitude
    // positive west, for "LL.NE"; north and east in the From unit otherwise). Afterwards
    // OutNorth and OutEast hold north and east in metres (grid result) or latitude and
    // longitude in radians ("NE.LL"), Conv and Scale those of the last projection step.
    void convert(Coords& pt) const;

    Direction direction() const { return m_direction; }
    const ConversionSide& from() const { return m_from; }
    const ConversionSide& to() const { return m_to; }

private:
    static void setUp(ConversionSide& side);
    static void inverseStep(const ConversionSide& side, Coords& pt);
    static void directStep(const ConversionSide& side, Coords& pt);

    Direction m_direction;
    ConversionSide m_from;
    ConversionSide m_to;
    std::string m_frUnitCode; // UnitCode of the grid input
    bool m_scaleFr = false;   // the grid input is in feet
};

// Carries out one Convert request: sets up the sides, then converts the typed point and
// shows it (choices.popIO other than "Files") or converts the input file into the output
// file. An unknown DirectionCode converts nothing. Errors of a batch escape as exceptions.
void TrafficDirector(std::string_view DirectionCode, const ZParams& ZParamsFr,
                     const ZParams& ZParamsTo, const WindowChoices& choices, ConversionView& view);

} // namespace plinmark
