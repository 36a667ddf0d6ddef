/*
 * Checks the text ParametersText makes for a zone of the shared test catalogue. One case is given
 * for each kind of zone, and each is compared with its expected lines, every line followed by
 * EndOfLine. Key pairs that name no zone must give nullopt.
 */
#include "catalogue/parameter_text.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark {
namespace {

using test::catalogue;

// One expected text: the system and zone keys passed in, and the lines it must show in order
// without their line endings; name labels the case when it fails.
struct TextCase {
    const char* name;
    const char* sys;
    const char* zone;
    std::vector<std::string> lines;
};

// clang-format off
const TextCase kCases[] = {
    {"spc_north_lambert", "SPC", "North",
     {"System:  SPC", "Zone:  North", "Code:  4801", "Projection:  LC",
      "Central Meridian:  90 D.MS", "Origin Latutide:  45.1 D.MS", "False East:  600000 m",
      "False North:  0 m", "North Std Par:  46.46 D.MS", "South Std Par:  45.34 D.MS"}},
    {"wtm_no_blank_after_scale", "WTM", "Wis",
     {"System:  WTM", "Zone:  Wis", "Code:  55", "Projection:  TM", "Central Meridian:  90 D.MS",
      "Origin Latutide:  0 D.MS", "False East:  520000 m", "False North:  -4480000 m",
      "Scale at CM:  0.9996"}},
    {"wccs_tm_blank_line_9", "WCCS", "Adams",
     {"System:  WCCS", "Zone:  Adams", "Code:  001", "Projection:  TM",
      "Central Meridian:  90 D.MS", "Origin Latutide:  43.22 D.MS", "False East:  147218.6945 m",
      "False North:  0 m", "Scale at CM:  0.999999", " ", "Geoid Ht:  -35.05 m",
      "Elevation:  274.321 m"}},
    {"wccs_lambert", "WCCS", "Bayfield",
     {"System:  WCCS", "Zone:  Bayfield", "Code:  007", "Projection:  LC",
      "Central Meridian:  91.091 D.MS", "Origin Latutide:  45.2 D.MS",
      "False East:  228600.4572 m", "False North:  0 m", "North Std Par:  46.553 D.MS",
      "South Std Par:  46.245 D.MS", "Geoid Ht:  -30.45 m", "Elevation:  304.801 m"}},
    {"wiscrs_wc", "WisCRS", "Dane",
     {"System:  WisCRS", "Zone:  Dane", "Code:  025", "Projection:  WC",
      "Central Meridian:  -89.252 D.MS", "Central Parallel:  43.0410257735 D.MS",
      "False East:  247193.2944 m", "False North:  146591.9896 m",
      "Scale at CP:  1.0000384786"}},
    {"caps_key_shows_stored_system", "WISCRS", "Barron",
     {"System:  WisCRS", "Zone:  Barron", "Code:  005", "Projection:  TM",
      "Central Meridian:  91.51 D.MS", "Origin Latutide:  45.08 D.MS",
      "False East:  93150.0000 m", "False North:  0.0029 m", "Scale at CM:  1.0000486665"}},
};
// clang-format on

TEST(ParametersText, ShowsTheLinesOfEachKindOfZone) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The expected text is built with the platform's EndOfLine, so the same cases hold where
        // lines end in CR LF as where they end in LF.
        std::string expected;
        for (const auto& line : c.lines) {
            expected += line;
            expected += EndOfLine; // after the last line too
        }
        // In the caps_key case the key WISCRS still shows "System:  WisCRS", the text stored in
        // the row rather than the key as typed; the wccs_tm case keeps its blank " " line between
        // the scale and the geoid height.
        EXPECT_EQ(ParametersText(catalogue(), c.sys, c.zone), expected);
    }
}

TEST(ParametersText, NothingForAKeyPairWithoutAZone) {
    // SPC has no Adams zone, and Geodetic and the empty pair match no row, so none of them gives a
    // text; an empty ParamTable gives nullopt as well.
    EXPECT_EQ(ParametersText(catalogue(), "SPC", "Adams"), std::nullopt);
    EXPECT_EQ(ParametersText(catalogue(), "", ""), std::nullopt);
    EXPECT_EQ(ParametersText(catalogue(), "Geodetic", ""), std::nullopt);
    EXPECT_EQ(ParametersText(ParamTable{}, "WTM", "Wis"), std::nullopt); // not yet loaded
}

} // namespace
} // namespace plinmark
