// The numeric records that the projection routines share with their callers, and the
// zone row of the catalogue. The caller creates a record; the routine named beside it
// fills it. Angles are radians and lengths metres inside the mathematics.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace plinmark {

// One zone's row: twelve texts numbered by ParamColumn. Numbers stay text; each reader
// parses the columns it needs with Val (an empty text reads 0).
using ZParams = std::array<std::string, 12>;

namespace ParamColumn {
inline constexpr std::size_t System = 0;
inline constexpr std::size_t Zone = 1;
inline constexpr std::size_t Code = 2;
inline constexpr std::size_t Projection = 3;
inline constexpr std::size_t CentralMeridian = 4;
inline constexpr std::size_t OriginLatitude = 5;
inline constexpr std::size_t FalseEast = 6;
inline constexpr std::size_t FalseNorth = 7;
inline constexpr std::size_t ScaleOrNorthStdPar = 8;
inline constexpr std::size_t SouthStdPar = 9;
inline constexpr std::size_t GeoidHt = 10;
inline constexpr std::size_t Elevation = 11;
} // namespace ParamColumn

// The ellipsoid of one side of a conversion, filled by EllipsoidParameters.
struct EllParams {
    double SemiMajorAxis = 0;      // a, m
    double SemiMinorAxis = 0;      // b, m
    double Flattening = 0;         // f
    double Eccentricity = 0;       // e
    double SecondEccentricity = 0; // e'
};

// The point record. A direct reads latitude and longitude (radians, longitude positive
// west) from InNorth/InEast and writes north and east; an inverse the reverse.
struct Coords {
    double InNorth = 0;
    double InEast = 0;
    double OutNorth = 0;
    double OutEast = 0;
    double Conv = 0;  // grid convergence, rad, positive east of the central meridian
    double Scale = 0; // grid scale factor
};

// Lambert conformal conic with two standard parallels ("LC"), filled by Conic_Constants.
struct ConicConsts {
    double Lambda0 = 0; // central meridian, rad, positive west
    double Eb = 0;      // false easting, m
    double Nb = 0;      // false northing, m
    double Phi0 = 0;    // latitude whose sine is the cone constant, rad
    double K = 0;       // mapping-radius constant, m
    double RadiusB = 0; // mapping radius at the grid origin's latitude, m
};

// Transverse Mercator ("TM"), filled by Cylindric_Constants.
struct CylindricConsts {
    double Lambda0 = 0;    // central meridian, rad, positive west
    double Phi0 = 0;       // latitude of origin, rad
    double E0 = 0;         // false easting, m
    double N0 = 0;         // false northing, m
    double RectRadius = 0; // rectifying radius r, m
    double K0 = 0;         // central scale factor
    double S0 = 0;         // r * k0 * omega0, m
};

// Transverse Mercator series coefficients of one ellipsoid (U_Coefs for the direct,
// V_Coefs for the inverse); elements 0, 2, 4 and 6 are used.
using SeriesCoefs = std::array<double, 7>;

// WisCRS one-parallel Lambert series ("WC"), filled by WisCRS_Conic_Constants.
struct WisCRSConsts {
    double Phi0 = 0;    // central parallel, rad
    double Lambda0 = 0; // central meridian, rad, east positive as the row stores it
    double E0 = 0;      // false easting, m
    double N0 = 0;      // false northing, m
    double K0 = 0;      // grid scale on the central parallel
    double Nu0 = 0;     // prime-vertical radius at the central parallel, m
    double Rho0 = 0;    // meridian radius at the central parallel, m
    double R0 = 0;      // mapping radius of the central parallel, scaled by k0, m
    double A0 = 0;      // meridian-arc coefficients
    double A2 = 0;
    double A4 = 0;
    double A6 = 0;
    double S0 = 0; // meridian arc from the equator to the central parallel, m
};

} // namespace plinmark
