/*
 * Copies the zone row, points its conversion side at that copy and sets the side up once. direct
 * and inverse then pass each point through run with the family's step. When setUpSide leaves no
 * family, the constructor fails the test and run gives NaN outputs.
 */
#include "tests/support/zone_projector.hpp"

#include <limits>

#include <gtest/gtest.h>

namespace plinmark::test {

ZoneProjector::ZoneProjector(const ZParams& row) : m_row(row) {
    // The side points at the member copy rather than at the argument, so it stays valid for as
    // long as the projector lives.
    m_side.row = &m_row;
    setUpSide(m_side);
    if (m_side.family == ProjectionFamily::None) {
        ADD_FAILURE() << "no projection family for code \"" << row[ParamColumn::Projection]
                      << "\" of " << row[ParamColumn::System] << " " << row[ParamColumn::Zone];
    }
}

Coords ZoneProjector::direct(double lat, double lon) const {
    return run(lat, lon, directStep);
}

Coords ZoneProjector::inverse(double north, double east) const {
    return run(north, east, inverseStep);
}

Coords ZoneProjector::run(double inNorth, double inEast, Step step) const {
    Coords pt;
    pt.InNorth = inNorth;
    pt.InEast = inEast;
    step(m_side, pt);
    if (m_side.family == ProjectionFamily::None) {
        // Nothing was projected: NaN, so that no check passes on zeros.
        pt.OutNorth = pt.OutEast = pt.Conv = pt.Scale = std::numeric_limits<double>::quiet_NaN();
    }
    return pt;
}

} // namespace plinmark::test
