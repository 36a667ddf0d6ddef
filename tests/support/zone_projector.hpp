// One zone's projection family, run as a conversion runs it: the ellipsoid of the zone row
// and the family's constants built once, then the family's direct or inverse per point.
#pragma once

#include "geodesy/records.hpp"

namespace plinmark::test {

// The zone's ellipsoid: GRS 80 raised by the row's elevation plus geoid height.
EllParams zoneEllipsoid(const ZParams& row);

// The family named by the row's projection code: "LC" conic, "TM" cylindric, "WC" WisCRS
// conic. Angles in radians, longitude positive west; lengths in metres.
class ZoneProjector {
public:
    // Fails the calling test for any other projection code; direct and inverse then give
    // NaN.
    explicit ZoneProjector(const ZParams& row);

    // Latitude and longitude to north, east, convergence and scale: the point record as the
    // family's direct leaves it.
    Coords direct(double lat, double lon) const;
    // North and east to latitude, longitude, convergence and scale.
    Coords inverse(double north, double east) const;

    const ZParams& row() const { return m_row; }
    const EllParams& ellipsoid() const { return m_ell; }
    const ConicConsts& conic() const { return m_conic; }
    const CylindricConsts& cylindric() const { return m_cylindric; }
    const SeriesCoefs& seriesU() const { return m_u; }
    const SeriesCoefs& seriesV() const { return m_v; }
    const WisCRSConsts& wiscrs() const { return m_wiscrs; }

private:
    enum class Family { Conic, Cylindric, WisCRS, None };

    Coords run(double inNorth, double inEast, bool isDirect) const;

    ZParams m_row;
    EllParams m_ell;
    Family m_family = Family::None;
    ConicConsts m_conic;
    CylindricConsts m_cylindric;
    SeriesCoefs m_u{}, m_v{};
    WisCRSConsts m_wiscrs;
};

} // namespace plinmark::test
