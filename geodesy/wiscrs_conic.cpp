#include "geodesy/wiscrs_conic.hpp"

#include <cmath>
#include <limits>

#include "geodesy/angles.hpp"
#include "geodesy/zone_columns.hpp"

namespace plinmark {

namespace {

// Each iteration of the inverse stops after this many steps; one that has not converged by
// then (NaN or infinite input) gives NaN results.
constexpr int kMaxSteps = 100;

// Arc-difference iteration: ends when a step falls below this, metres.
constexpr double kArcTolerance = 5e-05;

// Latitude iteration: 5e-7 arc-second, 1.3888888888888888e-10 degrees, in radians.
double latitudeTolerance() {
    return 1.3888888888888888e-10 * std::atan(1.0) / 45;
}

// Meridian arc from the equator to phi, m.
double meridianArc(double a, double phi, const WisCRSConsts& c) {
    return ((c.A0 * phi - c.A2 * std::sin(2 * phi)) + c.A4 * std::sin(4 * phi) -
            c.A6 * std::sin(6 * phi)) *
           a;
}

// The terms T3 to T7 of the series in the arc difference x from the central parallel.
struct SeriesTerms {
    double t3, t4, t5, t6, t7;
};

SeriesTerms seriesTerms(double x, double phi0, double ep2, const WisCRSConsts& c) {
    const double nu0 = c.Nu0;
    const double rho0 = c.Rho0;
    const double t0 = std::tan(phi0);
    const double c02 = std::pow(std::cos(phi0), 2);
    const double t02 = std::pow(t0, 2);
    SeriesTerms t{};
    t.t3 = std::pow(x, 3) / (6 * rho0 * nu0);
    t.t4 = std::pow(x, 4) * t0 * (1 - 4 * ep2 * c02) / (24 * rho0 * std::pow(nu0, 2));
    t.t5 = std::pow(x, 5) * (5 + 3 * t02 - 3 * ep2 - ep2 * c02) /
           (120 * std::pow(rho0, 2) * std::pow(nu0, 2));
    t.t6 = std::pow(x, 6) * t0 * (7 + 4 * t02) / (240 * std::pow(rho0, 2) * std::pow(nu0, 3));
    t.t7 = std::pow(x, 7) * ((60 * std::pow(t0, 4) + 180 * t02) + 61) /
           (5040 * std::pow(rho0, 3) * std::pow(nu0, 3));
    return t;
}

// u: the grid distance along the central meridian from the central parallel, m.
double gridDistance(double x, double k0, const SeriesTerms& t) {
    return k0 * (((((t.t3 + x) + t.t4) + t.t5) + t.t6) + t.t7);
}

} // namespace

void WisCRS_Conic_Constants(const EllParams& ell, const ZParams& row, WisCRSConsts& c) {
    const double a = ell.SemiMajorAxis;
    const double e = ell.Eccentricity;
    c.Phi0 = angleColumn(row, ParamColumn::OriginLatitude);
    c.Lambda0 = angleColumn(row, ParamColumn::CentralMeridian);
    c.E0 = numberColumn(row, ParamColumn::FalseEast);
    c.N0 = numberColumn(row, ParamColumn::FalseNorth);
    c.K0 = numberColumn(row, ParamColumn::ScaleOrNorthStdPar);
    const double phi0 = c.Phi0;

    const double e2 = std::pow(e, 2);
    const double e4 = std::pow(e, 4);
    const double e6 = std::pow(e, 6);
    const double w2 = 1 - e2 * std::pow(std::sin(phi0), 2);

    c.Nu0 = a / std::sqrt(w2);
    c.Rho0 = (1 - e2) * a / std::pow(w2, 1.5);
    c.R0 = c.Nu0 * c.K0 / std::tan(phi0);

    c.A0 = 1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256;
    c.A2 = 0.375 * (e2 + e4 / 4 + 15 * e6 / 128);
    c.A4 = 0.05859375 * (e4 + 3 * e6 / 4); // 15/256
    c.A6 = 0.011393229166666666 * e6;      // the double nearest 35/3072
    c.S0 = meridianArc(a, phi0, c);
}

void WisCRS_Conic_Direct(const EllParams& ell, Coords& pt, const WisCRSConsts& c) {
    // The family works east positive; the record keeps the negated longitude.
    pt.InEast = -pt.InEast;
    const double lambda = pt.InEast;
    const double phi = pt.InNorth;

    const double a = ell.SemiMajorAxis;
    const double ep2 = std::pow(ell.SecondEccentricity, 2);
    // M(φ) - S0 by the same operations as S0: the central parallel gives 0 exactly.
    const double dS = meridianArc(a, phi, c) - c.S0;

    const double phi0 = c.Phi0;
    const double k0 = c.K0;
    const double u = gridDistance(dS, k0, seriesTerms(dS, phi0, ep2, c));

    const double lambda0 = c.Lambda0;
    const double gamma = (lambda - lambda0) * std::sin(phi0);
    pt.Conv = gamma;

    const double e0 = c.E0;
    pt.OutEast = e0 + std::sin(gamma) * (c.R0 - u);
    const double n0 = c.N0;
    pt.OutNorth = std::tan(gamma / 2) * (std::sin(gamma) * (c.R0 - u)) + (n0 + u);

    pt.Scale = WisCRS_Conic_Scale(dS, k0, phi0, c);
}

void WisCRS_Conic_Inverse(const EllParams& ell, Coords& pt, const WisCRSConsts& c) {
    const double north = pt.InNorth;
    const double east = pt.InEast;

    const double a = ell.SemiMajorAxis;
    const double ep2 = std::pow(ell.SecondEccentricity, 2);
    const double e0 = c.E0;
    const double n0 = c.N0;

    const double gamma = std::atan((east - e0) / ((c.R0 - north) + n0));
    pt.Conv = gamma;

    const double phi0 = c.Phi0;
    const double lambda0 = c.Lambda0;
    const double lambdaEast = gamma / std::sin(phi0) + lambda0;

    const double uGrid = (north - n0) - std::tan(gamma / 2) * (east - e0);
    const double k0 = c.K0;

    // Solve u(s) = U for the arc difference s. The loop ends once tol > |δ|; the negated
    // test also ends it on a NaN step, which then counts as not converged.
    double s = uGrid / k0;
    bool arcConverged = false;
    for (int step = 0; step < kMaxSteps; ++step) {
        const SeriesTerms t = seriesTerms(s, phi0, ep2, c);
        const double f = uGrid / k0 - s - t.t3 - t.t4 - t.t5 - t.t6 - t.t7;
        // At s == 0 the derivative's limit, 1 (the false origin starts there).
        const double d =
            s == 0 ? 1.0 : 1 + (3 * t.t3 + 4 * t.t4 + 5 * t.t5 + 6 * t.t6 + 7 * t.t7) / s;
        const double delta = f / d;
        s = s + delta;
        if (!(std::fabs(delta) >= kArcTolerance)) {
            arcConverged = kArcTolerance > std::fabs(delta);
            break;
        }
    }

    // Solve M(φ) = S0 + s for the latitude.
    const double arc = c.S0 + s;
    const double tolerance = latitudeTolerance();
    double phi = arc / (c.A0 * a);
    bool latitudeConverged = false;
    for (int step = 0; step < kMaxSteps; ++step) {
        const double f = arc - meridianArc(a, phi, c);
        const double d =
            a * (((c.A0 - 2 * c.A2 * std::cos(2 * phi)) + 4 * c.A4 * std::cos(4 * phi)) -
                 6 * c.A6 * std::cos(6 * phi));
        const double delta = f / d;
        phi = phi + delta;
        if (!(std::fabs(delta) >= tolerance)) {
            latitudeConverged = tolerance > std::fabs(delta);
            break;
        }
    }

    pt.OutNorth = phi;
    pt.OutEast = -lambdaEast;
    pt.Scale = WisCRS_Conic_Scale(s, k0, phi0, c);

    if (!arcConverged || !latitudeConverged) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        pt.OutNorth = nan;
        pt.OutEast = nan;
        pt.Conv = nan;
        pt.Scale = nan;
    }
}

double WisCRS_Conic_Scale(double x, double k0, double phi0, const WisCRSConsts& c) {
    const double nu0 = c.Nu0;
    const double rho0 = c.Rho0;
    const double t0 = std::tan(phi0);
    return k0 * (((1 + std::pow(x, 2) / (2 * rho0 * nu0)) +
                  std::pow(x, 3) * t0 / (6 * rho0 * std::pow(nu0, 2))) +
                 std::pow(x, 4) * (5 + 3 * std::pow(t0, 2)) /
                     (24 * std::pow(rho0, 2) * std::pow(nu0, 2)));
}

} // namespace plinmark
