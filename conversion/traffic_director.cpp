#include "conversion/traffic_director.hpp"

#include "conversion/batch.hpp"
#include "conversion/display_results.hpp"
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
    return TextEquals(UnitCode, "S") ? kSurveyFoot : kInternationalFoot;
}

} // namespace

std::optional<Direction> directionFromCode(std::string_view DirectionCode) {
    if (TextEquals(DirectionCode, kLatLonToGrid)) {
        return Direction::LatLonToGrid;
    }
    if (TextEquals(DirectionCode, kGridToLatLon)) {
        return Direction::GridToLatLon;
    }
    if (TextEquals(DirectionCode, kGridToGrid)) {
        return Direction::GridToGrid;
    }
    return std::nullopt;
}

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

PointPipeline::PointPipeline(Direction direction, const ZParams& ZParamsFr,
                             const ZParams& ZParamsTo, std::string_view frUnits)
    : m_direction(direction), m_ZParamsFr(ZParamsFr), m_ZParamsTo(ZParamsTo),
      m_frUnitCode(Left(frUnits, 1)), m_scaleFr(!TextEquals(m_frUnitCode, "M")) {
    // One side: its ellipsoid (elevation first, then geoid height; empty cells read 0,
    // so only the WCCS counties get an enlarged one), then its family's constants.
    const auto setUpSide = [](const ZParams& row, EllParams& ell, ConicConsts& conic,
                              CylindricConsts& cylindric, SeriesCoefs& U_Coefs,
                              SeriesCoefs& V_Coefs, WisCRSConsts& wiscrs) {
        const std::string& code = row[ParamColumn::Projection];
        EllipsoidParameters(Val(row[ParamColumn::Elevation]), Val(row[ParamColumn::GeoidHt]),
                            ell);
        if (TextEquals(code, "LC")) {
            Conic_Constants(ell, row, conic);
            return Family::Conic;
        }
        if (TextEquals(code, "TM")) {
            Cylindric_Constants(ell, row, cylindric, U_Coefs, V_Coefs);
            return Family::Cylindric;
        }
        if (TextEquals(code, "WC")) {
            WisCRS_Conic_Constants(ell, row, wiscrs);
            return Family::WisCRS;
        }
        return Family::None;
    };
    ConversionRecords& r = m_records;
    if (direction != Direction::LatLonToGrid) {
        m_familyFr = setUpSide(ZParamsFr, r.EllParamsFr, r.ConicConstsFr, r.CylindricConstsFr,
                               r.U_CoefsFr, r.V_CoefsFr, r.WisCRSConstsFr);
    }
    if (direction != Direction::GridToLatLon) {
        m_familyTo = setUpSide(ZParamsTo, r.EllParamsTo, r.ConicConstsTo, r.CylindricConstsTo,
                               r.U_CoefsTo, r.V_CoefsTo, r.WisCRSConstsTo);
    }
}

void PointPipeline::inverseStep(Coords& pt) const {
    const ConversionRecords& r = m_records;
    switch (m_familyFr) {
    case Family::Conic:
        Conic_Inverse(r.EllParamsFr, pt, r.ConicConstsFr);
        break;
    case Family::Cylindric:
        Cylindric_Inverse(r.EllParamsFr, pt, r.CylindricConstsFr, r.V_CoefsFr);
        break;
    case Family::WisCRS:
        WisCRS_Conic_Inverse(r.EllParamsFr, pt, m_ZParamsFr, r.WisCRSConstsFr);
        break;
    case Family::None:
        break;
    }
}

void PointPipeline::directStep(Coords& pt) const {
    const ConversionRecords& r = m_records;
    switch (m_familyTo) {
    case Family::Conic:
        Conic_Direct(r.EllParamsTo, pt, r.ConicConstsTo);
        break;
    case Family::Cylindric:
        Cylindric_Direct(r.EllParamsTo, pt, r.CylindricConstsTo, r.U_CoefsTo);
        break;
    case Family::WisCRS:
        // Leaves InEast negated; every point refills it before its next step.
        WisCRS_Conic_Direct(r.EllParamsTo, pt, m_ZParamsTo, r.WisCRSConstsTo);
        break;
    case Family::None:
        break;
    }
}

void PointPipeline::convert(Coords& pt) const {
    if (m_direction == Direction::LatLonToGrid) {
        pt.InNorth = DMStoRad(pt.InNorth);
        pt.InEast = DMStoRad(pt.InEast);
        directStep(pt);
        return;
    }
    if (m_scaleFr) {
        FeetToMeters(m_frUnitCode, pt);
    }
    inverseStep(pt);
    if (m_direction == Direction::GridToGrid) {
        pt.InNorth = pt.OutNorth;
        pt.InEast = pt.OutEast;
        directStep(pt);
    }
}

void TrafficDirector(std::string_view DirectionCode, const ZParams& ZParamsFr,
                     const ZParams& ZParamsTo, const WindowChoices& choices,
                     ConversionView& view) {
    const std::optional<Direction> direction = directionFromCode(DirectionCode);
    if (!direction) {
        return;
    }
    const PointPipeline pipeline(*direction, ZParamsFr, ZParamsTo, choices.popFrUnits);
    if (TextEquals(choices.popIO, "Files")) {
        convertFile(pipeline, choices, view);
        return;
    }
    Coords pt;
    pt.InNorth = ToDouble(choices.txtFrNorth, choices.locale);
    pt.InEast = ToDouble(choices.txtFrEast, choices.locale);
    pipeline.convert(pt);
    Display_Results(DirectionCode, pt, choices, view);
}

} // namespace plinmark
