// The conversion dispatcher: sets up the sides that take part once per request, then runs
// each point through its pipeline (packed DMS to radians or feet to metres, the From
// zone's inverse, the To zone's direct). A typed point goes to the result display, a file
// of points to the batch.
#pragma once

#include <string>
#include <string_view>

#include "conversion/conversion_view.hpp"
#include "conversion/window_choices.hpp"
#include "geodesy/records.hpp"

namespace plinmark {

// The direction of a request, chosen from its two systems. The code beside each is its short
// name in the comments of the conversion.
enum class DirectionCode {
    LatLonToGrid, // "LL.NE": the From system is Geodetic
    GridToLatLon, // "NE.LL": the To system is Geodetic
    GridToGrid,   // "NE.NE": grid to grid through geodetic
};

// Metres per foot. Both stay these literals: 1200/3937 computed in doubles is one unit in
// the last place smaller than the survey foot's literal.
inline constexpr double kSurveyFoot = 0.30480060960121924;
inline constexpr double kInternationalFoot = 0.3048;

// The foot of a UnitCode (window_vocabulary.hpp): "S" (letter case ignored) is the US
// survey foot, any other code the international foot; callers never pass "M", which is not
// scaled.
// Multiplies InNorth, then InEast, by the foot length of UnitCode.
void FeetToMeters(std::string_view UnitCode, Coords& pt);
// Divides OutNorth, then OutEast, by the foot length of UnitCode (a true division).
void MetersToFeet(std::string_view UnitCode, Coords& pt);

// The length unit of one side's grid coordinates, read from the text of its units row.
struct SideUnit {
    std::string UnitCode; // unitCode of the row
    bool feet = false;    // UnitCode is not "M": lengths are scaled by its foot
};
SideUnit sideUnitOf(std::string_view unitsRow);

// Brings a grid result (OutNorth and OutEast in metres) into unit: MetersToFeet when unit is
// a foot, nothing in metres.
void metersToUnit(const SideUnit& unit, Coords& pt);

// The family of a zone's projection, by its ProjectionCode.
enum class ProjectionFamily {
    None,      // a side that takes no part, or a code other than these
    Conic,     // "LC"
    Cylindric, // "TM"
    WisCRS,    // "WC"
};

// One side of a conversion: its zone row, its unit, its ellipsoid and the constants of its
// zone's family. Set up once per request. Both sides read their unit; each other record
// stays zero unless the set-up of its side fills it: a side that takes no part, or a family
// that its zone does not use.
struct ConversionSide {
    const ZParams* row = nullptr; // the request's row of this side (empty for Geodetic)
    SideUnit unit;                // of the side's grid coordinates
    ProjectionFamily family = ProjectionFamily::None;
    EllParams ell;
    ConicConsts conic;
    CylindricConsts cylindric;
    SeriesCoefs U_Coefs{}, V_Coefs{};
    WisCRSConsts wisCRS;
};

// Sets up one side from its row (side.row): its ellipsoid, then its family and that
// family's constants. A projection code other than "LC", "TM" and "WC" leaves the family
// None and the constants zero.
void setUpSide(ConversionSide& side);
// The inverse of the side's family: InNorth and InEast (north and east, metres) to OutNorth
// and OutEast (latitude and longitude, radians), Conv and Scale. A side of family None
// leaves pt as it is.
void inverseStep(const ConversionSide& side, Coords& pt);
// The direct of the side's family: InNorth and InEast (latitude and longitude, radians,
// longitude positive west) to OutNorth and OutEast (north and east, metres), Conv and
// Scale. The WisCRS family leaves InEast negated. A side of family None leaves pt as it is.
void directStep(const ConversionSide& side, Coords& pt);

// The set-up of one request and its per-point pipeline, shared by the typed point and the
// batch. Holds pointers to the two rows, which must outlive it.
class PointPipeline {
public:
    // Sets up, once, the sides that take part: the To side for "LL.NE", the From side for
    // "NE.LL", the From side and then the To side for "NE.NE". frUnits and toUnits are the
    // texts of the From and To units rows: the first scales the grid input of "NE.LL" and
    // "NE.NE", the second the grid result (intoToUnit).
    PointPipeline(DirectionCode direction, const ZParams& ZParamsFr, const ZParams& ZParamsTo,
                  std::string_view frUnits, std::string_view toUnits);

    // Converts the point that InNorth and InEast hold as read (packed DMS, longitude
    // positive west, for "LL.NE"; north and east in the From unit otherwise). Afterwards
    // OutNorth and OutEast hold north and east in metres (grid result) or latitude and
    // longitude in radians ("NE.LL"), Conv and Scale those of the last projection step.
    void convert(Coords& pt) const;
    // Brings a grid result of convert into the To unit (metersToUnit of the To side).
    void intoToUnit(Coords& pt) const { metersToUnit(m_to.unit, pt); }

    DirectionCode direction() const { return m_direction; }
    const ConversionSide& from() const { return m_from; }
    const ConversionSide& to() const { return m_to; }

private:
    DirectionCode m_direction;
    ConversionSide m_from;
    ConversionSide m_to;
};

// Carries out one Convert request: sets up the sides, then converts the typed point and
// shows it (choices.popIO other than "Files") or converts the input file into the output
// file. Errors of a batch escape as exceptions.
void TrafficDirector(DirectionCode direction, const ZParams& ZParamsFr, const ZParams& ZParamsTo,
                     const WindowChoices& choices, ConversionView& view);

} // namespace plinmark
