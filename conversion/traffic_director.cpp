/*
 * Builds the per-request set-up of the two sides and runs points through it. The PointPipeline
 * constructor sets up only the sides its direction uses, so one pipeline serves the typed point or
 * every line of a batch. convert follows a fixed order: the input conversion (packed DMS to
 * radians, or feet to metres), then the From inverse, then the To direct. TrafficDirector builds
 * the pipeline once and then hands it to the batch or to the result display, according to popIO.
 */
#include "conversion/traffic_director.hpp"

#include "catalogue/zone_catalogue.hpp"
#include "conversion/batch.hpp"
#include "conversion/display_results.hpp"
#include "conversion/window_vocabulary.hpp"
#include "geodesy/angles.hpp"
#include "geodesy/conic.hpp"
#include "geodesy/cylindric.hpp"
#include "geodesy/ellipsoid.hpp"
#include "geodesy/wiscrs_conic.hpp"
#include "platform/number_parse.hpp"
#include "platform/text.hpp"

namespace plinmark {

namespace {

double footLength(std::string_view UnitCode) {
    // Any code other than "S" gets the international foot; for example, "I" turns 1000 into 304.8
    // m.
    return TextEquals(UnitCode, kSurveyFootCode) ? kSurveyFoot : kInternationalFoot;
}

} // namespace

void FeetToMeters(std::string_view UnitCode, Coords& pt) {
    const double f = footLength(UnitCode);
    pt.InNorth = pt.InNorth * f;
    pt.InEast = pt.InEast * f;
}

void MetersToFeet(std::string_view UnitCode, Coords& pt) {
    const double f = footLength(UnitCode);
    pt.OutNorth = pt.OutNorth / f;
    pt.OutEast = pt.OutEast / f;
}

SideUnit sideUnitOf(std::string_view unitsRow) {
    SideUnit unit;
    unit.UnitCode = unitCode(unitsRow);
    // Every code other than "M" counts as a foot, so a units row that is not one of kUnits is
    // scaled by the international foot.
    unit.feet = !TextEquals(unit.UnitCode, kMetersCode);
    return unit;
}

void metersToUnit(const SideUnit& unit, Coords& pt) {
    if (unit.feet) {
        MetersToFeet(unit.UnitCode, pt);
    }
}

// One side: its ellipsoid (elevation first, then geoid height; empty cells read 0, so only
// the WCCS counties get an enlarged one), then its family's constants.
void setUpSide(ConversionSide& side) {
    // side.row must be set; only sides that take part in the request get here, so the empty
    // Geodetic row is never read.
    const ZParams& row = *side.row;
    const std::string& code = row[ParamColumn::Projection];
    // The ellipsoid is filled first because each family's constants are computed from side.ell.
    EllipsoidParameters(Val(row[ParamColumn::Elevation]), Val(row[ParamColumn::GeoidHt]), side.ell);
    // With a code that matches none of these, family stays None, and inverseStep and directStep
    // then leave the point untouched.
    if (TextEquals(code, kProjectionLC)) {
        Conic_Constants(side.ell, row, side.conic);
        side.family = ProjectionFamily::Conic;
    } else if (TextEquals(code, kProjectionTM)) {
        Cylindric_Constants(side.ell, row, side.cylindric, side.U_Coefs, side.V_Coefs);
        side.family = ProjectionFamily::Cylindric;
    } else if (TextEquals(code, kProjectionWC)) {
        WisCRS_Conic_Constants(side.ell, row, side.wisCRS);
        side.family = ProjectionFamily::WisCRS;
    }
}

void inverseStep(const ConversionSide& side, Coords& pt) {
    switch (side.family) {
    case ProjectionFamily::Conic:
        Conic_Inverse(side.ell, pt, side.conic);
        break;
    case ProjectionFamily::Cylindric:
        Cylindric_Inverse(side.ell, pt, side.cylindric, side.V_Coefs);
        break;
    case ProjectionFamily::WisCRS:
        WisCRS_Conic_Inverse(side.ell, pt, side.wisCRS);
        break;
    case ProjectionFamily::None:
        break;
    }
}

void directStep(const ConversionSide& side, Coords& pt) {
    switch (side.family) {
    case ProjectionFamily::Conic:
        Conic_Direct(side.ell, pt, side.conic);
        break;
    case ProjectionFamily::Cylindric:
        Cylindric_Direct(side.ell, pt, side.cylindric, side.U_Coefs);
        break;
    case ProjectionFamily::WisCRS:
        // Leaves InEast negated; every point refills it before its next step.
        WisCRS_Conic_Direct(side.ell, pt, side.wisCRS);
        break;
    case ProjectionFamily::None:
        break;
    }
}

PointPipeline::PointPipeline(DirectionCode direction, const ZParams& ZParamsFr,
                             const ZParams& ZParamsTo, std::string_view frUnits,
                             std::string_view toUnits)
    : m_direction(direction) {
    m_from.row = &ZParamsFr;
    m_from.unit = sideUnitOf(frUnits);
    m_to.row = &ZParamsTo;
    m_to.unit = sideUnitOf(toUnits);
    // "LL.NE" has no From zone and "NE.LL" no To zone; their rows are empty and are not set up.
    if (direction != DirectionCode::LatLonToGrid) {
        setUpSide(m_from);
    }
    if (direction != DirectionCode::GridToLatLon) {
        setUpSide(m_to);
    }
}

void PointPipeline::convert(Coords& pt) const {
    if (m_direction == DirectionCode::LatLonToGrid) {
        // The From side is Geodetic, so no unit scaling applies; the packed DMS goes straight to
        // radians for the To direct step.
        pt.InNorth = DMStoRad(pt.InNorth);
        pt.InEast = DMStoRad(pt.InEast);
        directStep(m_to, pt);
        return;
    }
    // The inverse expects metres, so feet input is scaled before it.
    if (m_from.unit.feet) {
        FeetToMeters(m_from.unit.UnitCode, pt);
    }
    inverseStep(m_from, pt);
    // For "NE.LL" the work stops here, with latitude and longitude in radians in the Out fields.
    // Grid to grid feeds them back as inputs, and the direct step then overwrites Out, Conv and
    // Scale.
    if (m_direction == DirectionCode::GridToGrid) {
        pt.InNorth = pt.OutNorth;
        pt.InEast = pt.OutEast;
        // The result stays in metres; the To unit is applied later by Display_Results or
        // intoToUnit.
        directStep(m_to, pt);
    }
}

void TrafficDirector(DirectionCode direction, const ZParams& ZParamsFr, const ZParams& ZParamsTo,
                     const WindowChoices& choices, ConversionView& view) {
    const PointPipeline pipeline(direction, ZParamsFr, ZParamsTo, choices.popFrUnits,
                                 choices.popToUnits);
    // The pipeline was built before this branch, so the batch reuses one set-up for every line.
    if (TextEquals(choices.popIO, kFiles)) {
        convertFile(pipeline, choices, view);
        return;
    }
    Coords pt;
    // Manual entry has already passed IsNumeric with the same locale in prepareConvertRequest.
    pt.InNorth = ToDouble(choices.txtFrNorth, choices.locale);
    pt.InEast = ToDouble(choices.txtFrEast, choices.locale);
    pipeline.convert(pt);
    Display_Results(direction, pt, choices, view);
}

} // namespace plinmark
