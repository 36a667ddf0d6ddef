// Angles between packed degrees-minutes-seconds (DDD.MMSSsss), decimal degrees, radians
// and the display text sign, degrees, "°", minutes, "'", seconds, '"'.
#pragma once

#include <cstdint>
#include <string>

namespace plinmark {

double DMStoDD(double dms);
double DDtoRad(double dd);
double DDtoDMS(double dd);
double DMStoRad(double dms);
double RadToDD(double rad);
// Display text with n decimals of seconds.
std::string DDtoD_M_S(double dd, std::int64_t n);

} // namespace plinmark
