// The GRS 80 ellipsoid, or GRS 80 with both semi-axes raised by elevation plus geoid
// height (the WCCS county zones).
#pragma once

#include "geodesy/records.hpp"

namespace plinmark {

inline constexpr double kGrs80SemiMajorAxis = 6378137;
inline constexpr double kGrs80SemiMinorAxis = 6356752.314140348;
inline constexpr double kGrs80Flattening = 0.0033528106811836675;

// Fills ell; elevation and geoid height in metres.
void EllipsoidParameters(double elevation, double geoidHt, EllParams& ell);

} // namespace plinmark
