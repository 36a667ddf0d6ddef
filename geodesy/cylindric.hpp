// Transverse Mercator ("TM"): WTM, UTM 15 and 16 and the transverse Mercator counties of
// both county systems. SPCS 83 transverse Mercator series: the direct to the seventh power
// of the longitude difference, the inverse through the footpoint latitude, neither
// iterating; in double precision and in the nesting of those formulas.
// Angles in radians (longitude positive west), lengths in metres. The constants read a
// and f of the ellipsoid, the direct and inverse a and e. Zone row columns: 4 central
// meridian, 5 latitude of origin (packed DMS), 6 false easting, 7 false northing, 8 central
// scale factor (an empty column or 0 means 1).
// Accuracy, as tested against PROJ 9.1.1 (exact transverse Mercator) within 3.3 degrees of
// the central meridian: north and east within 0.0051 mm, convergence 1.6e-5 arc-second,
// scale 5e-10. Inverse of a direct within 3.5 degrees of the central meridian, over every
// "TM" zone of the catalogue: 8.1e-7 arc-second; the two series' convergences differ by up
// to 3.7e-5 arc-second and their scales by 6.8e-10. The origin on the central meridian
// gives N0 and E0 exactly.
#pragma once

#include "geodesy/records.hpp"

namespace plinmark {

// Fills c and the even elements of U_Coefs (for the direct) and V_Coefs (for the inverse)
// from the zone row and the ellipsoid; the pair depends on the flattening alone and must be
// used with the ellipsoid it was made from.
void Cylindric_Constants(const EllParams& ell, const ZParams& row, CylindricConsts& c,
                         SeriesCoefs& U_Coefs, SeriesCoefs& V_Coefs);
// Latitude and longitude (InNorth, InEast) to OutNorth, OutEast, Conv and Scale.
void Cylindric_Direct(const EllParams& ell, Coords& pt, const CylindricConsts& c,
                      const SeriesCoefs& U_Coefs);
// North and east (InNorth, InEast) to latitude (OutNorth), longitude (OutEast), Conv and
// Scale.
void Cylindric_Inverse(const EllParams& ell, Coords& pt, const CylindricConsts& c,
                       const SeriesCoefs& V_Coefs);

} // namespace plinmark
