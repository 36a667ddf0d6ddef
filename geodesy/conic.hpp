// Lambert conformal conic with two standard parallels ("LC"): the State Plane zones and
// the Lambert counties of WCCS. SPCS 83 Lambert formulas, in double precision and in the
// order of operations of those formulas.
// Angles in radians (longitude positive west), lengths in metres. Reads a and e of the
// ellipsoid. Zone row columns: 4 central meridian, 5 latitude of the grid origin, 6 false
// easting, 7 false northing, 8 northern and 9 southern standard parallel (packed DMS).
// Accuracy, as tested against PROJ 9.1.1 (closed-form lcc) within the state: north and
// east within 0.0005 mm, convergence 1.2e-9 arc-second, scale 5e-13. Inverse of a direct
// over the state, every "LC" zone of the catalogue: 1.4e-10 arc-second. The grid origin
// gives Nb and Eb exactly.
#pragma once

#include "geodesy/records.hpp"

namespace plinmark {

// Isometric latitude ½[ln((1 + sin φ)/(1 - sin φ)) - e ln((1 + e sin φ)/(1 - e sin φ))].
double Conic_Q(double e, double phi);
// sqrt(1 - e² sin² φ).
double Conic_W(double e, double phi);
// Fills c from the zone row; called once per zone, before any direct or inverse.
void Conic_Constants(const EllParams& ell, const ZParams& row, ConicConsts& c);
// Latitude and longitude (InNorth, InEast) to OutNorth, OutEast, Conv and Scale.
void Conic_Direct(const EllParams& ell, Coords& pt, const ConicConsts& c);
// North and east (InNorth, InEast) to latitude (OutNorth), longitude (OutEast), Conv and
// Scale. The latitude comes from exactly three Newton steps, with no convergence test.
void Conic_Inverse(const EllParams& ell, Coords& pt, const ConicConsts& c);

} // namespace plinmark
