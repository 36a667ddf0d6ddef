/*
 * Converts between latitude and longitude and transverse Mercator north and east for one zone,
 * also giving grid convergence and scale. Cylindric_Constants must run first: it turns the
 * flattening into the rectifying radius and the two coefficient sets and reads the zone row into
 * CylindricConsts. The direct uses U_Coefs and the inverse V_Coefs, both through seriesLatitude.
 * The direct measures northing from S0, the scaled arc at the origin latitude, and the inverse
 * adds S0 back before taking the footpoint latitude.
 */
#include "geodesy/cylindric.hpp"

#include <cmath>

#include "geodesy/angles.hpp"
#include "geodesy/zone_columns.hpp"

namespace plinmark {

namespace {

// x + sin x cos x (((C2 c² + C0) + C4 c⁴) + C6 c⁶) with c = cos x: the rectifying latitude
// of a latitude (U coefficients) or the footpoint latitude of a rectifying one (V). The
// constants and the direct share it, so a latitude equal to Phi0 gives S == S0 exactly.
double seriesLatitude(double x, const SeriesCoefs& k) {
    const double c2 = std::pow(std::cos(x), 2);
    const double c4 = c2 * c2;
    const double c6 = c2 * c4;
    return x + std::sin(x) * std::cos(x) * (((k[2] * c2 + k[0]) + k[4] * c4) + k[6] * c6);
}

} // namespace

void Cylindric_Constants(const EllParams& ell, const ZParams& row, CylindricConsts& c,
                         SeriesCoefs& U_Coefs, SeriesCoefs& V_Coefs) {
    const double a = ell.SemiMajorAxis;
    const double f = ell.Flattening;

    // n is the third flattening; every U and V coefficient is a polynomial in n up to n⁴. For f =
    // 0.0033528 it is about 0.0016792.
    const double n = f / (2 - f);
    const double n2 = n * n;
    const double n3 = n * n2;
    const double n4 = n2 * n2;

    // Multiplied by k0 and a rectifying latitude in radians, this gives metres along the central
    // meridian (S and S0).
    c.RectRadius = a * (1 - n) * (1 - n2) * (1 + 9 * n2 / 4 + 225 * n4 / 64);

    const double u2 = -3 * n / 2 + 9 * n3 / 16;
    const double u4 = 15 * n2 / 16 - 15 * n4 / 32;
    const double u6 = -35 * n3 / 48;
    const double u8 = 315 * n4 / 512;
    // The u and v terms are recombined into the cos² power form that seriesLatitude evaluates; odd
    // elements are never written or read.
    U_Coefs[0] = 2 * (u2 - 2 * u4 + 3 * u6 - 4 * u8);
    U_Coefs[2] = 8 * (u4 - 4 * u6 + 10 * u8);
    U_Coefs[4] = 32 * (u6 - 6 * u8);
    U_Coefs[6] = 128 * u8;

    const double v2 = 3 * n / 2 - 27 * n3 / 32;
    const double v4 = 21 * n2 / 16 - 55 * n4 / 32;
    const double v6 = 151 * n3 / 96;
    const double v8 = 1097 * n4 / 512;
    V_Coefs[0] = 2 * (v2 - 2 * v4 + 3 * v6 - 4 * v8);
    V_Coefs[2] = 8 * (v4 - 4 * v6 + 10 * v8);
    V_Coefs[4] = 32 * (v6 - 6 * v8);
    V_Coefs[6] = 128 * v8;

    c.Phi0 = angleColumn(row, ParamColumn::OriginLatitude);
    const double omega0 = seriesLatitude(c.Phi0, U_Coefs);

    const double k0 = numberColumn(row, ParamColumn::ScaleOrNorthStdPar);
    // An empty column reads 0 and so means 1; any other value, even a negative one, is used as it
    // stands.
    c.K0 = k0 == 0 ? 1.0 : k0;
    // r × (k0 × ω), the same operations as the direct's S.
    c.S0 = c.RectRadius * (c.K0 * omega0);

    c.Lambda0 = angleColumn(row, ParamColumn::CentralMeridian);
    c.E0 = numberColumn(row, ParamColumn::FalseEast);
    c.N0 = numberColumn(row, ParamColumn::FalseNorth);
}

void Cylindric_Direct(const EllParams& ell, Coords& pt, const CylindricConsts& c,
                      const SeriesCoefs& U_Coefs) {
    const double a = ell.SemiMajorAxis;
    const double e = ell.Eccentricity;
    const double k0 = c.K0;
    const double phi = pt.InNorth;
    const double lambda = pt.InEast;

    const double cosPhi = std::cos(phi);
    // On the central meridian l is 0, so the easting is E0, Conv is 0 and Scale is k0.
    const double l = (lambda - c.Lambda0) * cosPhi; // positive west of the central meridian
    const double omega = seriesLatitude(phi, U_Coefs);
    const double s = c.RectRadius * (k0 * omega);
    // k0 times the prime-vertical radius at phi.
    const double r = k0 * a / std::sqrt(1 - std::pow(e, 2) * std::pow(std::sin(phi), 2));

    const double t = std::tan(phi);
    const double t2 = std::pow(t, 2);
    const double t4 = t2 * t2;
    const double t6 = t4 * t2;
    const double eta2 = (std::pow(e, 2) / (1 - std::pow(e, 2))) * std::pow(cosPhi, 2);
    const double eta4 = std::pow(eta2, 2);

    // Negative because l grows westward, so a point west of the central meridian gets an easting
    // below E0.
    const double a1 = -r;
    const double a2 = 0.5 * r * t;
    const double a3 = (1 - t2 + eta2) / 6;
    const double a4 = (5 - t2 + eta2 * (9 + 4 * eta2)) / 12;
    const double a5 = (5 - 18 * t2 + t4 + eta2 * (14 - 58 * t2)) / 120;
    const double a6 = (61 - 58 * t2 + t4 + eta2 * (270 - 330 * t2)) / 360;
    const double a7 = (61 - 479 * t2 + 179 * t4 - t6) / 5040;

    const double l2 = l * l;
    // N0 + ((S - S0) + ...): on the central meridian at Phi0 this is N0 + 0 exactly.
    pt.OutNorth = c.N0 + ((s - c.S0) + a2 * l2 * (1 + l2 * (a4 + a6 * l2)));
    pt.OutEast = c.E0 + a1 * l * (1 + l2 * (a3 + l2 * (a5 + a7 * l2)));

    const double c1 = -t;
    const double c3 = (1 + 3 * eta2 + 2 * eta4) / 3;
    const double c5 = (2 - t2) / 15;
    pt.Conv = c1 * l * (1 + l2 * (c3 + c5 * l2));

    const double f2 = (1 + eta2) / 2;
    const double f4 = (5 - 4 * t2 + eta2 * (9 - 24 * t2)) / 12;
    pt.Scale = k0 * (1 + f2 * l2 * (1 + f4 * l2));
}

void Cylindric_Inverse(const EllParams& ell, Coords& pt, const CylindricConsts& c,
                       const SeriesCoefs& V_Coefs) {
    const double a = ell.SemiMajorAxis;
    const double e = ell.Eccentricity;
    const double k0 = c.K0;
    const double north = pt.InNorth;
    const double east = pt.InEast;

    // Undoes the direct's S = r·k0·ω: the rectifying latitude of the point's northing. V_Coefs
    // then turn it into the footpoint latitude, where the series are expanded.
    const double omega = (north - c.N0 + c.S0) / (c.RectRadius * k0);
    const double phiF = seriesLatitude(omega, V_Coefs);
    const double rF = k0 * a / std::sqrt(1 - std::pow(e, 2) * std::pow(std::sin(phiF), 2));
    // Unlike the direct's l, q grows eastward, so the b and d coefficients carry the opposite
    // signs.
    const double q = (east - c.E0) / rF; // positive east of the central meridian

    const double cosPhiF = std::cos(phiF);
    const double tf = std::tan(phiF);
    const double tf2 = tf * tf;
    const double tf4 = tf2 * tf2;
    const double tf6 = tf4 * tf2;
    const double eta2 = (e * e / (1 - e * e)) * cosPhiF * cosPhiF;
    const double eta4 = eta2 * eta2;

    const double b2 = -tf * (1 + eta2) / 2;
    const double b3 = -(1 + 2 * tf2 + eta2) / 6;
    const double b4 = -(5 + 3 * tf2 + eta2 * (1 - 9 * tf2) - 4 * eta4) / 12;
    const double b5 = (5 + 28 * tf2 + 24 * tf4 + eta2 * (6 + 8 * tf2)) / 120;
    const double b6 = (61 + 90 * tf2 + 45 * tf4 + eta2 * (46 - 252 * tf2 - 60 * tf4)) / 360;
    const double b7 = -(61 + 662 * tf2 + 1320 * tf4 + 720 * tf6) / 5040;

    const double q2 = q * q;
    pt.OutNorth = phiF + b2 * q2 * (1 + q2 * (b4 + b6 * q2));
    const double l = q * (1 + q2 * (b3 + q2 * (b5 + b7 * q2)));
    // Subtracted because longitude is positive west while q is positive east; dividing by cos phiF
    // turns the scaled difference back into longitude.
    pt.OutEast = c.Lambda0 - l / cosPhiF;

    const double d3 = -(1 + tf2 - eta2 - 2 * eta4) / 3;
    const double d5 = (2 + 5 * tf2 + 3 * tf4) / 15;
    pt.Conv = tf * q * (1 + q2 * (d3 + d5 * q2));

    const double g2 = (1 + eta2) / 2;
    const double g4 = (1 + 5 * eta2) / 12;
    // Scale depends on q alone, so points at equal easting distance from the central meridian
    // share one value at a given footpoint.
    pt.Scale = k0 * (1 + g2 * q2 * (1 + g4 * q2));
}

} // namespace plinmark
