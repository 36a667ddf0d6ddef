// Angles between packed degrees-minutes-seconds (DDD.MMSSsss), decimal degrees, radians
// and the display text sign, degrees, "°", minutes, "'", seconds, '"'.
//
// A packed angle's sign is the angle's; its magnitude reads D + MM/100 + SS.s/10000, and
// minutes or seconds of 60 or more are read as they stand. Whole degrees and minutes are
// truncated toward zero (std::trunc, so NaN, infinities and huge values stay defined) after
// adding a nudge of 1e-10; nothing carries from the seconds into the minutes. π is
// 4·atan(1): DMStoRad(180) is exactly that value and RadToDD of it exactly 180.
#pragma once

#include <cstdint>
#include <string>

namespace plinmark {

// Packed DMS to decimal degrees.
double DMStoDD(double dms);
// Decimal degrees to radians: (dd × π) / 180.
double DDtoRad(double dd);
// Decimal degrees to packed DMS. Seconds just below 60 and tiny negative seconds stay as
// they come (no carry).
double DDtoDMS(double dd);
// Packed DMS to radians: DDtoRad(DMStoDD(dms)).
double DMStoRad(double dms);
// Radians to decimal degrees: (rad × 180) / π.
double RadToDD(double rad);
// Display text with n decimals of seconds.
// "+42°18'36.00\"" for 42.31 degrees and n = 2; zero and -0 show "+". The seconds are
// rounded by the mask alone, so they may show "60"; n of 0 or less leaves the mask "00.".
std::string DDtoD_M_S(double dd, std::int64_t n);

} // namespace plinmark
