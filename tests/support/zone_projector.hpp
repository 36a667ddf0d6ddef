// One zone's projection family, run as a conversion runs it: the side set up once from the
// zone row (conversion/traffic_director.hpp), then the family's direct or inverse per point.
#pragma once

#include "conversion/traffic_director.hpp"
#include "geodesy/records.hpp"

namespace plinmark::test {

// The family named by the row's projection code: "LC" conic, "TM" cylindric, "WC" WisCRS
// conic. Angles in radians, longitude positive west; lengths in metres.
class ZoneProjector {
public:
    // Fails the calling test for any other projection code; direct and inverse then give
    // NaN.
    explicit ZoneProjector(const ZParams& row);
    // The side points at the projector's own copy of the row.
    ZoneProjector(const ZoneProjector&) = delete;
    ZoneProjector& operator=(const ZoneProjector&) = delete;

    // Latitude and longitude to north, east, convergence and scale: the point record as the
    // family's direct leaves it.
    Coords direct(double lat, double lon) const;
    // North and east to latitude, longitude, convergence and scale.
    Coords inverse(double north, double east) const;

    const ZParams& row() const { return m_row; }
    const EllParams& ellipsoid() const { return m_side.ell; }
    const ConicConsts& conic() const { return m_side.conic; }
    const CylindricConsts& cylindric() const { return m_side.cylindric; }
    const SeriesCoefs& seriesU() const { return m_side.U_Coefs; }
    const SeriesCoefs& seriesV() const { return m_side.V_Coefs; }
    const WisCRSConsts& wiscrs() const { return m_side.wisCRS; }

private:
    using Step = void (*)(const ConversionSide&, Coords&);
    Coords run(double inNorth, double inEast, Step step) const;

    ZParams m_row;
    ConversionSide m_side;
};

} // namespace plinmark::test
