// A point that is not a number never comes out of a projection as one: the coordinates it
// gives are NaN in every family and direction, so a batch line shows "nan" (or the mask's
// rendering of it) instead of a position that looks real, and the iterations of the
// WisCRS inverse end on it.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "geodesy/angles.hpp"
#include "tests/support/zone_projector.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

enum class Step { Direct, Inverse };

struct Case {
    const char* name;
    const char* system; // catalogue keys of a zone of the family
    const char* zone;
    Step step;
    double in1, in2; // latitude and longitude (degrees) or north and east (m)
    bool convNaN;    // the convergence is NaN too
    bool scaleNaN;   // and the scale factor
};

// Finite inputs lie inside the zone. The convergence of a Lambert direct depends on the
// longitude only, its scale on the latitude only; the WisCRS inverse, which iterates, gives
// NaN in all four for any input that is not finite.
// clang-format off
constexpr Case kCases[] = {
    {"lc_direct_lat",     "SPC",    "Central", Step::Direct,  kNaN, 90,      false, true},
    {"lc_direct_lon",     "SPC",    "Central", Step::Direct,  44.5, kNaN,    true,  false},
    {"lc_inverse_north",  "SPC",    "Central", Step::Inverse, kNaN, 600000,  true,  true},
    {"lc_inverse_east",   "SPC",    "Central", Step::Inverse, 2e5,  kNaN,    true,  true},
    {"tm_direct_lat",     "WTM",    "Wis",     Step::Direct,  kNaN, 90,      true,  true},
    {"tm_direct_lon",     "WTM",    "Wis",     Step::Direct,  44,   kNaN,    true,  true},
    {"tm_inverse_north",  "WTM",    "Wis",     Step::Inverse, kNaN, 520000,  true,  true},
    {"tm_inverse_east",   "WTM",    "Wis",     Step::Inverse, 3e5,  kNaN,    true,  true},
    {"wc_direct_lat",     "WisCRS", "Dane",    Step::Direct,  kNaN, 89.4,    false, true},
    {"wc_direct_lon",     "WisCRS", "Dane",    Step::Direct,  43.1, kNaN,    true,  false},
    {"wc_inverse_north",  "WisCRS", "Dane",    Step::Inverse, kNaN, 146000,  true,  true},
    {"wc_inverse_east",   "WisCRS", "Dane",    Step::Inverse, 4e4,  kNaN,    true,  true},
    {"wc_inverse_both",   "WisCRS", "Dane",    Step::Inverse, kNaN, kNaN,    true,  true},
    {"wc_inverse_inf",    "WisCRS", "Dane",    Step::Inverse, kInf, 146000,  true,  true},
    {"wc_inverse_m_inf",  "WisCRS", "Dane",    Step::Inverse, 4e4,  -kInf,   true,  true},
};
// clang-format on

TEST(ProjectionNonFinite, CoordinatesThatAreNotNumbersGiveNaNCoordinates) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const test::ZoneProjector z(test::zoneRow(c.system, c.zone));
        const Coords pt = c.step == Step::Direct ? z.direct(DDtoRad(c.in1), DDtoRad(c.in2))
                                                 : z.inverse(c.in1, c.in2);
        EXPECT_TRUE(std::isnan(pt.OutNorth));
        EXPECT_TRUE(std::isnan(pt.OutEast));
        EXPECT_EQ(std::isnan(pt.Conv), c.convNaN);
        EXPECT_EQ(std::isnan(pt.Scale), c.scaleNaN);
    }
}

} // namespace
} // namespace plinmark
