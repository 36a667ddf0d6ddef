// The zone catalogue: 150 compiled-in zones and their lookup by system and zone key.
#pragma once

#include <string_view>
#include <vector>

#include "geodesy/records.hpp"

namespace plinmark {

// The SystemKey texts: the column System of the catalogue's rows, and "Geodetic", the
// system without zones, which is also the text of its row in the system pop-ups.
inline constexpr std::string_view kGeodetic = "Geodetic";
inline constexpr std::string_view kSystemWTM = "WTM";
inline constexpr std::string_view kSystemUTM = "UTM";
inline constexpr std::string_view kSystemSPC = "SPC";
inline constexpr std::string_view kSystemWCCS = "WCCS";
inline constexpr std::string_view kSystemWisCRS = "WisCRS";

// The ProjectionCode texts of the column Projection.
inline constexpr std::string_view kProjectionLC = "LC"; // Lambert conic, two standard parallels
inline constexpr std::string_view kProjectionTM = "TM"; // transverse Mercator
inline constexpr std::string_view kProjectionWC = "WC"; // WisCRS one-parallel Lambert series

// Rows 0 to 150 of twelve texts; row 0 stays empty. Empty until LoadAllParameters.
using ParamTable = std::vector<ZParams>;

// Sizes Param to rows 0..150 and writes rows 1..150 from the compiled-in table.
void LoadAllParameters(ParamTable& Param);

// Copies the row whose system and zone keys equal sys and zone (letter case ignored) into
// row and returns true. kGeodetic (any case) returns true and leaves row untouched.
// A key pair that matches no row returns false and leaves row as twelve empty texts, so
// it holds no usable zone. Only rows 1 to 150 are ever read.
bool GetParameters(const ParamTable& Param, std::string_view sys, std::string_view zone,
                   ZParams& row);

} // namespace plinmark
