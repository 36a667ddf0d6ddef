// WisCRS one-parallel Lambert series ("WC"): a Lambert conformal conic with one standard
// parallel (the zone's central parallel, grid scale k0 on it), the distance along the
// central meridian expressed as a power series to the seventh power in the meridian arc
// from the central parallel; the inverse solves that series and the meridian arc by Newton
// iteration. SPCS 83 Lambert series formulas, in double precision and in their order.
// Angles in radians, lengths in metres. Points enter and leave with longitude positive
// west; inside, the family works east positive, as the zone row stores its central
// meridian (column 4, packed DMS, negative). Other columns: 5 central parallel (packed DMS),
// 6 false easting, 7 false northing, 8 k0; the constants read them once, as the other
// families do. Reads a, e (constants) and e' (direct, inverse) of the ellipsoid.
// Accuracy, as tested against PROJ 9.1.1 (closed-form one-parallel lcc): the difference
// lies almost wholly in the northing and grows with the distance from the central
// parallel. Within 45 km of it: north and east within 0.0097 mm, convergence
// 1.7e-9 arc-second, scale 7.6e-10; 110 to 195 km from it, north and east within 0.046 mm.
// Inverse of a direct over the state, every "WC" zone: 2.3e-11 arc-second. The central
// parallel on the central meridian gives the false northing and easting exactly.
#pragma once

#include "geodesy/records.hpp"

namespace plinmark {

// Fills c from the ellipsoid and columns 4 to 8 of the zone row; called once per zone,
// before any direct or inverse.
void WisCRS_Conic_Constants(const EllParams& ell, const ZParams& row, WisCRSConsts& c);
// Latitude and longitude (InNorth, InEast) to OutNorth, OutEast, Conv and Scale.
// Negates pt.InEast in place (the family works east positive).
void WisCRS_Conic_Direct(const EllParams& ell, Coords& pt, const WisCRSConsts& c);
// North and east (InNorth, InEast, left unchanged) to latitude (OutNorth), longitude
// positive west (OutEast), Conv and Scale. The arc iteration ends once a step is below
// 5e-5 m, the latitude iteration once a step is below 5e-7 arc-second; each stops after at
// most 100 steps, and an input that does not converge (NaN or infinite coordinates) gives
// NaN latitude, longitude, convergence and scale.
void WisCRS_Conic_Inverse(const EllParams& ell, Coords& pt, const WisCRSConsts& c);
// Grid scale factor for the meridian-arc difference x (m) from the central parallel phi0
// (rad), with central scale k0; reads Nu0 and Rho0 of c.
double WisCRS_Conic_Scale(double x, double k0, double phi0, const WisCRSConsts& c);

} // namespace plinmark
