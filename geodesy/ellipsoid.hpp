// The GRS 80 ellipsoid, or GRS 80 with both semi-axes raised by elevation plus geoid
// height (the WCCS county zones).
#pragma once

#include "geodesy/records.hpp"

namespace plinmark {

inline constexpr double kGrs80SemiMajorAxis = 6378137;
inline constexpr double kGrs80SemiMinorAxis = 6356752.314140348;
inline constexpr double kGrs80Flattening = 0.0033528106811836675;

// Fills ell; elevation and geoid height in metres.
// When elevation + geoidHt is exactly 0 the record holds the three stored constants above
// (the stored flattening is not (a - b) / a of the stored axes); otherwise
// a = (elevation + 6378137) + geoidHt, b likewise, and f = (a - b) / a. In both cases
// e = sqrt((a² - b²) / a²) and e' = sqrt((a² - b²) / b²). Nothing is validated.
void EllipsoidParameters(double elevation, double geoidHt, EllParams& ell);

} // namespace plinmark
