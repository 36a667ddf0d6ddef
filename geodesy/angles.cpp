#include "geodesy/angles.hpp"

#include <cmath>

#include "platform/number_format.hpp"

namespace plinmark {

namespace {

// Added before each truncation of a whole count, never to the seconds.
constexpr double kNudge = 1e-10;

// Whole degrees or minutes: truncation toward zero, defined for every double.
double wholeCount(double value) {
    return std::trunc(value + kNudge);
}

double pi() {
    return 4 * std::atan(1.0);
}

} // namespace

double DMStoDD(double dms) {
    const double s = dms < 0 ? -1.0 : 1.0;
    const double y = std::fabs(dms);
    const double d = wholeCount(y);
    const double m = wholeCount((y - d) * 100);
    const double sec = ((y - d) * 100 - m) * 100;
    return ((d + m / 60) + sec / 3600) * s;
}

double DDtoRad(double dd) {
    return (dd * pi()) / 180;
}

double DDtoDMS(double dd) {
    const double s = dd < 0 ? -1.0 : 1.0;
    const double y = std::fabs(dd);
    const double d = wholeCount(y);
    const double minutes = (y - d) * 60;
    const double m = wholeCount(minutes);
    const double sec = (minutes - m) * 60;
    // No carry: seconds just below 60 and tiny negative seconds stay as they come.
    return ((d + m / 100) + sec / 10000) * s;
}

double DMStoRad(double dms) {
    return DDtoRad(DMStoDD(dms));
}

double RadToDD(double rad) {
    return (rad * 180) / pi();
}

std::string DDtoD_M_S(double dd, std::int64_t n) {
    // Zero and -0 are not below 0, so both show "+".
    const bool negative = dd < 0;
    const double y = negative ? std::fabs(dd) : dd;
    const double d = wholeCount(y);
    const double minutes = (y - d) * 60;
    const double m = wholeCount(minutes);
    const double sec = (minutes - m) * 60;

    std::string secondsMask = "00.";
    for (std::int64_t i = 1; i <= n; ++i) {
        secondsMask += '0';
    }

    std::string text = negative ? "-" : "+";
    text += Format(d, "###");
    text += "\u00B0";
    text += Format(m, "00");
    text += '\'';
    // The mask alone rounds the seconds; nothing carries into minutes or degrees.
    text += Format(sec, secondsMask);
    text += '"';
    return text;
}

} // namespace plinmark
