#include "geodesy/ellipsoid.hpp"

#include <cmath>

namespace plinmark {

void EllipsoidParameters(double elevation, double geoidHt, EllParams& ell) {
    // The test is on the sum: an elevation and a geoid height that cancel exactly give the
    // stored GRS 80 constants, whose flattening is not (a - b) / a of the stored axes.
    if (elevation + geoidHt == 0) {
        ell.SemiMajorAxis = kGrs80SemiMajorAxis;
        ell.SemiMinorAxis = kGrs80SemiMinorAxis;
        ell.Flattening = kGrs80Flattening;
    } else {
        ell.SemiMajorAxis = (elevation + kGrs80SemiMajorAxis) + geoidHt;
        ell.SemiMinorAxis = (elevation + kGrs80SemiMinorAxis) + geoidHt;
        ell.Flattening = (ell.SemiMajorAxis - ell.SemiMinorAxis) / ell.SemiMajorAxis;
    }
    const double a2 = std::pow(ell.SemiMajorAxis, 2);
    const double b2 = std::pow(ell.SemiMinorAxis, 2);
    ell.Eccentricity = std::sqrt((a2 - b2) / a2);
    ell.SecondEccentricity = std::sqrt((a2 - b2) / b2);
}

} // namespace plinmark
