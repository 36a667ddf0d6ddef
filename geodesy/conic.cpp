#include "geodesy/conic.hpp"

#include <cmath>

#include "geodesy/angles.hpp"
#include "geodesy/zone_columns.hpp"

namespace plinmark {

namespace {

// Newton steps of the inverse's latitude solution; fixed, with no convergence test.
constexpr int kNewtonSteps = 3;

} // namespace

double Conic_Q(double e, double phi) {
    const double sinPhi = std::sin(phi);
    return 0.5 * (std::log((1 + sinPhi) / (1 - sinPhi)) -
                  e * std::log((1 + e * sinPhi) / (1 - e * sinPhi)));
}

double Conic_W(double e, double phi) {
    return std::sqrt(1 - std::pow(e, 2) * std::pow(std::sin(phi), 2));
}

void Conic_Constants(const EllParams& ell, const ZParams& row, ConicConsts& c) {
    const double a = ell.SemiMajorAxis;
    const double e = ell.Eccentricity;

    c.Lambda0 = angleColumn(row, ParamColumn::CentralMeridian);
    c.Eb = numberColumn(row, ParamColumn::FalseEast);
    c.Nb = numberColumn(row, ParamColumn::FalseNorth);

    const double phiS = angleColumn(row, ParamColumn::SouthStdPar);
    const double qS = Conic_Q(e, phiS);
    const double wS = Conic_W(e, phiS);

    const double phiN = angleColumn(row, ParamColumn::ScaleOrNorthStdPar);
    const double qN = Conic_Q(e, phiN);
    const double wN = Conic_W(e, phiN);

    const double phiB = angleColumn(row, ParamColumn::OriginLatitude);
    const double qB = Conic_Q(e, phiB);

    c.Phi0 = std::asin(std::log((std::cos(phiS) * wN) / (std::cos(phiN) * wS)) / (qN - qS));
    // The cone constant is always taken back as the sine of the stored Phi0, here as in the
    // direct and the inverse, so that R equals RadiusB bit for bit at the origin latitude.
    const double sinPhi0 = std::sin(c.Phi0);
    c.K = std::exp(sinPhi0 * qS) * (a * std::cos(phiS)) / (sinPhi0 * wS);
    c.RadiusB = c.K / std::exp(sinPhi0 * qB);
}

void Conic_Direct(const EllParams& ell, Coords& pt, const ConicConsts& c) {
    const double a = ell.SemiMajorAxis;
    const double e = ell.Eccentricity;
    const double phi = pt.InNorth;
    const double lambda = pt.InEast;
    const double sinPhi0 = std::sin(c.Phi0);

    const double r = c.K / std::exp(sinPhi0 * Conic_Q(e, phi));
    const double gamma = sinPhi0 * (c.Lambda0 - lambda);
    pt.Conv = gamma;
    // (Nb + Rb) - R cos γ and R sin γ + Eb, in this order: the origin gives Nb and Eb exactly.
    pt.OutNorth = (c.Nb + c.RadiusB) - r * std::cos(gamma);
    pt.OutEast = r * std::sin(gamma) + c.Eb;
    pt.Scale = r * Conic_W(e, phi) * sinPhi0 / (std::cos(phi) * a);
}

void Conic_Inverse(const EllParams& ell, Coords& pt, const ConicConsts& c) {
    const double a = ell.SemiMajorAxis;
    const double e = ell.Eccentricity;
    const double north = pt.InNorth;
    const double east = pt.InEast;
    const double sinPhi0 = std::sin(c.Phi0);

    const double rPrime = (c.RadiusB - north) + c.Nb;
    const double ePrime = east - c.Eb;
    const double gamma = std::atan(ePrime / rPrime);
    pt.Conv = gamma;
    pt.OutEast = c.Lambda0 - gamma / sinPhi0;

    const double r = std::sqrt(std::pow(rPrime, 2) + std::pow(ePrime, 2));
    const double q = std::log(c.K / r) / sinPhi0;
    double s = (std::exp(2 * q) - 1) / (std::exp(2 * q) + 1);
    const double e2 = std::pow(e, 2);
    for (int step = 0; step < kNewtonSteps; ++step) {
        const double f =
            0.5 * (std::log((1 + s) / (1 - s)) - e * std::log((1 + e * s) / (1 - e * s))) - q;
        const double s2 = std::pow(s, 2);
        const double fPrime = 1 / (1 - s2) - e2 / (1 - e2 * s2);
        s = s - f / fPrime;
    }
    const double phi = std::atan(s / std::sqrt(1 - std::pow(s, 2)));
    pt.OutNorth = phi;
    pt.Scale = Conic_W(e, phi) * r * sinPhi0 / (std::cos(phi) * a);
}

} // namespace plinmark
