#include "tests/support/zone_projector.hpp"

#include <limits>

#include <gtest/gtest.h>

#include "geodesy/conic.hpp"
#include "geodesy/cylindric.hpp"
#include "geodesy/ellipsoid.hpp"
#include "geodesy/wiscrs_conic.hpp"
#include "platform/number_parse.hpp"

namespace plinmark::test {

EllParams zoneEllipsoid(const ZParams& row) {
    EllParams ell;
    EllipsoidParameters(Val(row[ParamColumn::Elevation]), Val(row[ParamColumn::GeoidHt]), ell);
    return ell;
}

ZoneProjector::ZoneProjector(const ZParams& row) : m_row(row), m_ell(zoneEllipsoid(row)) {
    const std::string& code = row[ParamColumn::Projection];
    if (code == "LC") {
        m_family = Family::Conic;
        Conic_Constants(m_ell, m_row, m_conic);
    } else if (code == "TM") {
        m_family = Family::Cylindric;
        Cylindric_Constants(m_ell, m_row, m_cylindric, m_u, m_v);
    } else if (code == "WC") {
        m_family = Family::WisCRS;
        WisCRS_Conic_Constants(m_ell, m_row, m_wiscrs);
    } else {
        ADD_FAILURE() << "no projection family for code \"" << code << "\" of "
                      << row[ParamColumn::System] << " " << row[ParamColumn::Zone];
    }
}

Coords ZoneProjector::direct(double lat, double lon) const {
    return run(lat, lon, true);
}

Coords ZoneProjector::inverse(double north, double east) const {
    return run(north, east, false);
}

Coords ZoneProjector::run(double inNorth, double inEast, bool isDirect) const {
    Coords pt;
    pt.InNorth = inNorth;
    pt.InEast = inEast;
    switch (m_family) {
    case Family::Conic:
        isDirect ? Conic_Direct(m_ell, pt, m_conic) : Conic_Inverse(m_ell, pt, m_conic);
        break;
    case Family::Cylindric:
        isDirect ? Cylindric_Direct(m_ell, pt, m_cylindric, m_u)
                 : Cylindric_Inverse(m_ell, pt, m_cylindric, m_v);
        break;
    case Family::WisCRS:
        isDirect ? WisCRS_Conic_Direct(m_ell, pt, m_row, m_wiscrs)
                 : WisCRS_Conic_Inverse(m_ell, pt, m_row, m_wiscrs);
        break;
    case Family::None:
        pt.OutNorth = pt.OutEast = pt.Conv = pt.Scale = std::numeric_limits<double>::quiet_NaN();
        break;
    }
    return pt;
}

} // namespace plinmark::test
