/*
 * Tests GetParameters and the catalogue that LoadAllParameters builds: lookups by system and zone
 * key, which rows a lookup may read, and what it leaves in the caller's row on a match, on
 * Geodetic and on a miss. It also tests the shape of the table itself. Most tests read the shared
 * catalogue() from the test support; some build or alter a copy. The table has 151 rows: an empty
 * row 0, the WTM, UTM and SPC zones in rows 1 to 6, then 72 WCCS and 72 WisCRS county rows in
 * kCountyList order.
 */
#include "catalogue/zone_catalogue.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/county_list.hpp"
#include "tests/support/zone_rows.hpp"

namespace plinmark {
namespace {

namespace col = ParamColumn;

// The k-th county of kCountyList is row kFirstWccs + k in WCCS and kFirstWisCrs + k in WisCRS; 7 +
// 72 = 79, and 79 + 71 = 150 is the last row.
constexpr std::size_t kFirstWccs = 7;    // rows 7..78
constexpr std::size_t kFirstWisCrs = 79; // rows 79..150
constexpr std::size_t kCounties = 72;

using test::catalogue;

// A row that no lookup would produce: shows whether the lookup wrote to it.
ZParams sentinelRow() {
    // Every cell holds "untouched", so a row still equal to sentinelRow() after a call shows that
    // nothing was written to it.
    ZParams row;
    row.fill("untouched");
    return row;
}

// False on an empty text, so a missing integer part or missing decimals fail the checks that use
// it.
bool allDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "93150.0000", "-0.0100": digits, a period, exactly four decimals.
bool hasFourDecimals(std::string_view s) {
    // Example: "-0.0100" loses its sign, the period is at 1, "0" is all digits and exactly four
    // digits "0100" follow, so it is true; "1.5" and ".0000" give false.
    if (s.starts_with('-')) {
        s.remove_prefix(1);
    }
    const std::size_t point = s.find('.');
    return point != std::string_view::npos && allDigits(s.substr(0, point)) &&
           s.size() - point - 1 == 4 && allDigits(s.substr(point + 1));
}

std::string lower(std::string s) {
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// ---- lookup ----

struct Found {
    const char* name;
    const char* sys;
    const char* zone;
    std::size_t row;    // catalogue row it must return
    std::size_t column; // one cell checked against the published text
    const char* text;
};

// clang-format off
constexpr Found kFound[] = {
//   name                   sys       zone           row  column                   text
    {"wtm",                 "WTM",    "Wis",         1,   col::FalseNorth,         "-4480000"},
    {"utm16",               "UTM",    "16",          3,   col::CentralMeridian,    "87"},
    {"spc_south",           "SPC",    "South",       6,   col::SouthStdPar,        "42.44"},
    {"wccs_adams",          "WCCS",   "Adams",       7,   col::GeoidHt,            "-35.05"},
    {"wccs_code_zeros",     "WCCS",   "Adams",       7,   col::Code,               "001"},
    {"wccs_brown",          "WCCS",   "Brown",       11,  col::FalseNorth,         "4600"},
    {"wccs_burnett",        "WCCS",   "Burnett",     13,  col::SouthStdPar,        "45.4250"},
    {"wccs_jackson_lc",     "WCCS",   "Jackson",     33,  col::Projection,         "LC"},
    {"zone_case_blind",     "wccs",   "st. croix",   66,  col::Zone,               "St. Croix"},
    {"blank_in_name",       "WCCS",   "Fond du Lac", 26,  col::Code,               "039"},
    {"wccs_last",           "WCCS",   "Wood",        78,  col::Elevation,          "335.281"},
    {"wiscrs_adams",        "WisCRS", "Adams",       79,  col::System,             "WisCRS"},
    {"wiscrs_caps_adams",   "WISCRS", "Adams",       79,  col::System,             "WisCRS"},
    {"wiscrs_barron",       "WisCRS", "Barron",      81,  col::FalseEast,          "93150.0000"},
    {"wiscrs_brown_scale",  "WisCRS", "Brown",       83,  col::ScaleOrNorthStdPar, "1.00002"},
    {"wiscrs_jackson_tm",   "WisCRS", "Jackson",     105, col::Projection,         "TM"},
    {"wiscrs_jackson_cm",   "WisCRS", "Jackson",     105, col::CentralMeridian,    "90.503946747"},
    {"wiscrs_last",         "WisCRS", "Wood",        150, col::OriginLatitude,     "44.214534369"},
};
// clang-format on

TEST(GetParameters, FindsTheZoneOfEachKeyPair) {
    const ParamTable& Param = catalogue();
    for (const auto& c : kFound) {
        SCOPED_TRACE(c.name);
        ZParams row = sentinelRow();
        // The lookup must overwrite the whole sentinel row, so comparing it with the stored row
        // also catches any cell left untouched; case-blind keys such as wccs / st. croix must give
        // back the stored spelling St. Croix.
        ASSERT_TRUE(GetParameters(Param, c.sys, c.zone, row));
        EXPECT_EQ(row, Param[c.row]);
        EXPECT_EQ(row[c.column], c.text);
    }
}

// Two whole rows as published, cell by cell: a check on the transcription that does not go
// through the table itself.
TEST(GetParameters, ReturnsWholeRowsAsStored) {
    const ParamTable& Param = catalogue();
    // row is reused across the three lookups, so each one must replace every cell, empty ones
    // included, that the one before left there.
    ZParams row{};
    ASSERT_TRUE(GetParameters(Param, "WTM", "Wis", row));
    EXPECT_EQ(row, (ZParams{"WTM", "Wis", "55", "TM", "90", "0", "520000", "-4480000", "0.9996", "",
                            "", ""}));
    ASSERT_TRUE(GetParameters(Param, "WISCRS", "Bayfield", row));
    EXPECT_EQ(row, (ZParams{"WisCRS", "Bayfield", "007", "WC", "-91.091", "46.4010734158",
                            "228600.4575", "148551.4837", "1.0000331195", "", "", ""}));
    ASSERT_TRUE(GetParameters(Param, "WCCS", "Adams", row));
    EXPECT_EQ(row, (ZParams{"WCCS", "Adams", "001", "TM", "90", "43.22", "147218.6945", "0",
                            "0.999999", "", "-35.05", "274.321"}));
}

TEST(GetParameters, GeodeticInAnyCaseLeavesRowAsMade) {
    const ParamTable& Param = catalogue();
    for (const char* sys : {"Geodetic", "GEODETIC", "geodetic"}) {
        for (const char* zone : {"", "Adams", "North"}) {
            SCOPED_TRACE(std::string(sys) + "/" + zone);
            ZParams row = sentinelRow();
            // Geodetic, in any letter case and with any zone, even an empty one, counts as found,
            // yet nothing is written to row.
            EXPECT_TRUE(GetParameters(Param, sys, zone, row));
            EXPECT_EQ(row, sentinelRow());
        }
    }
}

TEST(GetParameters, UnmatchedKeysFailAndLeaveNoZone) {
    // Each pair misses by one thing: a zone of another system, an empty zone, a trailing blank, a
    // name spelt otherwise, a system under another name, or a UTM zone the table lacks.
    const std::pair<const char*, const char*> kUnmatched[] = {
        {"SPC", "Adams"},   {"WCCS", ""},          {"", ""},          {"WCCS", "La Crosse"},
        {"WCCS", "Adams "}, {"WisCRS", "StCroix"}, {"Wis TM", "Wis"}, {"State Plane", "North"},
        {"UTM", "17"},
    };
    for (const auto& [sys, zone] : kUnmatched) {
        SCOPED_TRACE(std::string(sys) + "/" + zone);
        ZParams row = sentinelRow();
        EXPECT_FALSE(GetParameters(catalogue(), sys, zone, row));
        EXPECT_EQ(row, ZParams{}); // neither the caller's texts nor the last row scanned
    }
}

// Guards the bounds of the scan: row 0 and anything after row 150 are never matched, and a
// table not yet loaded, or shorter than the catalogue, is never read past its end.
TEST(GetParameters, ReadsOnlyRowsOneTo150) {
    ParamTable Param = catalogue();
    const ZParams decoy{"X", "Y"};
    // The decoys sit where a scan starting at row 0, or running to the vector's end, would see
    // them, so a true result here means the scan reads outside rows 1 to 150.
    Param[0] = decoy;
    Param.push_back(decoy); // row 151
    ZParams row{};
    EXPECT_FALSE(GetParameters(Param, "X", "Y", row));

    // Row 150 is the last row read, so the same decoy placed there must be found and copied whole.
    Param[150] = decoy;
    EXPECT_TRUE(GetParameters(Param, "X", "Y", row));
    EXPECT_EQ(row, decoy);

    EXPECT_FALSE(GetParameters(ParamTable{}, "WTM", "Wis", row));
    // Rows 0..3 end after the two UTM rows: UTM 16 at row 3 is still found, while SPC North, which
    // lies after them in the full table, must fail without any read past row 3.
    ParamTable shortTable(catalogue().begin(), catalogue().begin() + 4); // rows 0..3
    EXPECT_TRUE(GetParameters(shortTable, "UTM", "16", row));
    EXPECT_FALSE(GetParameters(shortTable, "SPC", "North", row));
}

// ---- the table as a whole ----

TEST(ZoneCatalogue, Holds150RowsAfterAnEmptyRowZero) {
    // Three sentinel rows in place before the load show that LoadAllParameters replaces the table
    // rather than adding to it, which leaves exactly 151 rows.
    ParamTable Param(3, sentinelRow()); // a table holding something else is replaced
    LoadAllParameters(Param);
    ASSERT_EQ(Param.size(), 151u);
    EXPECT_EQ(Param[0], ZParams{});
    EXPECT_EQ(Param, catalogue());

    std::size_t empty = 0;
    for (std::size_t r = 1; r <= 150; ++r) {
        // Counts the row's empty cells; 275 empty cells out of 150 × 12 = 1,800 fixes how many
        // cells the table leaves blank.
        empty +=
            static_cast<std::size_t>(std::count(Param[r].begin(), Param[r].end(), std::string()));
        EXPECT_FALSE(Param[r][col::System].empty()) << "row " << r;
    }
    EXPECT_EQ(empty, 275u); // of 1,800 cells
}

TEST(ZoneCatalogue, ProjectionCountsPerSystem) {
    std::map<std::pair<std::string, std::string>, int> counts;
    for (std::size_t r = 1; r <= 150; ++r) {
        ++counts[{catalogue()[r][col::System], catalogue()[r][col::Projection]}];
    }
    const std::map<std::pair<std::string, std::string>, int> expected = {
        {{"WTM", "TM"}, 1},   {{"UTM", "TM"}, 2},     {{"SPC", "LC"}, 3},     {{"WCCS", "TM"}, 44},
        {{"WCCS", "LC"}, 28}, {{"WisCRS", "TM"}, 45}, {{"WisCRS", "WC"}, 27},
    };
    // The counts add up to 150: 1 + 2 + 3 for the first six rows, 44 + 28 = 72 WCCS rows and 45 +
    // 27 = 72 WisCRS rows.
    EXPECT_EQ(counts, expected);
}

TEST(ZoneCatalogue, NoKeyPairTwiceIgnoringCase) {
    std::set<std::pair<std::string, std::string>> pairs;
    for (std::size_t r = 1; r <= 150; ++r) {
        const ZParams& z = catalogue()[r];
        // Both keys are lowered before insertion, so two rows that differ only in case collide,
        // insert gives false and the row is named; a case-blind lookup thus has one answer.
        EXPECT_TRUE(pairs.insert({lower(z[col::System]), lower(z[col::Zone])}).second)
            << "row " << r;
    }
}

TEST(ZoneCatalogue, BothCountySystemsListTheCountyList) {
    const ParamTable& Param = catalogue();
    for (std::size_t k = 0; k < kCounties; ++k) {
        SCOPED_TRACE(kCountyList[k]);
        const ZParams& wccs = Param[kFirstWccs + k];
        const ZParams& wiscrs = Param[kFirstWisCrs + k];
        EXPECT_EQ(wccs[col::System], "WCCS");
        EXPECT_EQ(wiscrs[col::System], "WisCRS");
        EXPECT_EQ(wccs[col::Zone], kCountyList[k]);
        EXPECT_EQ(wiscrs[col::Zone], kCountyList[k]);
        // The county code is the same in both systems, and it is three digits kept as text, as
        // "001" for Adams.
        EXPECT_EQ(wiscrs[col::Code], wccs[col::Code]);
        EXPECT_TRUE(wccs[col::Code].size() == 3 && allDigits(wccs[col::Code]));
    }
    // Alphabetical with and without regard to letter case.
    EXPECT_TRUE(std::is_sorted(kCountyList.begin(), kCountyList.end()));
    // The list is sorted both by bytes and case-blind, so the two orders agree for every county
    // name in it.
    EXPECT_TRUE(std::is_sorted(kCountyList.begin(), kCountyList.end(), [](auto a, auto b) {
        return lower(std::string(a)) < lower(std::string(b));
    }));
}

TEST(ZoneCatalogue, SharingCountiesDifferOnlyInNameAndCode) {
    const std::vector<std::vector<std::string>> kGroups = {
        {"Adams", "Juneau"},
        {"Calumet", "Fond du Lac", "Outagamie", "Winnebago"},
        {"Dodge", "Jefferson"},
        {"Green", "Lafayette"},
        {"Green Lake", "Marquette"},
        {"Kenosha", "Milwaukee", "Ozaukee", "Racine"},
        {"Kewaunee", "Manitowoc", "Sheboygan"},
        {"Pepin", "Pierce"},
    };
    // z is taken by value, so clearing the zone name and code changes only the copies that are
    // compared.
    auto withoutNameAndCode = [](ZParams z) {
        z[col::Zone].clear();
        z[col::Code].clear();
        return z;
    };
    for (const char* sys : {"WCCS", "WisCRS"}) {
        for (const auto& group : kGroups) {
            ZParams first{};
            ASSERT_TRUE(GetParameters(catalogue(), sys, group[0], first));
            for (std::size_t i = 1; i < group.size(); ++i) {
                SCOPED_TRACE(std::string(sys) + " " + group[0] + " / " + group[i]);
                ZParams other{};
                ASSERT_TRUE(GetParameters(catalogue(), sys, group[i], other));
                EXPECT_EQ(withoutNameAndCode(other), withoutNameAndCode(first));
                // The rows are equal in every other cell, but each county keeps its own code.
                EXPECT_NE(other[col::Code], first[col::Code]);
            }
        }
    }
}

TEST(ZoneCatalogue, WcCountiesAreTheWccsLambertCountiesButJackson) {
    const ParamTable& Param = catalogue();
    for (std::size_t k = 0; k < kCounties; ++k) {
        const ZParams& wccs = Param[kFirstWccs + k];
        const ZParams& wiscrs = Param[kFirstWisCrs + k];
        SCOPED_TRACE(wccs[col::Zone]);
        // Jackson is the one LC county in WCCS whose WisCRS row is TM (rows 33 and 105).
        const bool lambert = wccs[col::Projection] == "LC" && wccs[col::Zone] != "Jackson";
        EXPECT_EQ(wiscrs[col::Projection], lambert ? "WC" : "TM");
        if (wiscrs[col::Projection] == "WC") {
            // Stored east positive: the same meridian with a minus sign.
            EXPECT_EQ(wiscrs[col::CentralMeridian], "-" + wccs[col::CentralMeridian]);
        }
    }
    // No other row holds a negative central meridian.
    for (std::size_t r = 1; r <= 150; ++r) {
        // Together with the loop above: a leading minus in CentralMeridian marks exactly the WC
        // rows, in any system.
        EXPECT_EQ(Param[r][col::CentralMeridian].starts_with('-'),
                  Param[r][col::Projection] == "WC")
            << "row " << r;
    }
}

TEST(ZoneCatalogue, ColumnsUsedOnlyWhereTheirZonesNeedThem) {
    for (std::size_t r = 1; r <= 150; ++r) {
        const ZParams& z = catalogue()[r];
        SCOPED_TRACE(z[col::System] + " " + z[col::Zone]);
        const bool wccs = z[col::System] == "WCCS";
        // Each check is an equivalence: South Std Par is filled exactly in LC rows, and Geoid Ht
        // and Elevation exactly in WCCS rows.
        EXPECT_EQ(z[col::SouthStdPar].empty(), z[col::Projection] != "LC");
        EXPECT_EQ(z[col::GeoidHt].empty(), !wccs);
        EXPECT_EQ(z[col::Elevation].empty(), !wccs);
        if (wccs) {
            EXPECT_TRUE(z[col::GeoidHt].starts_with('-'));
        }
        if (z[col::System] == "WisCRS") {
            // WisCRS false easting and northing carry exactly four decimals, as "93150.0000" and
            // "0.0029" for Barron.
            EXPECT_TRUE(hasFourDecimals(z[col::FalseEast])) << z[col::FalseEast];
            EXPECT_TRUE(hasFourDecimals(z[col::FalseNorth])) << z[col::FalseNorth];
        }
    }
}

} // namespace
} // namespace plinmark
