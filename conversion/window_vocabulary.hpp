// The main window's vocabulary: the rows of its pop-up menus, which the window's handlers and
// the conversion compare with the selected rows, and the catalogue keys that a side's choices
// name. The county rows are the county list of the catalogue (catalogue/county_list.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/zone_catalogue.hpp"

namespace plinmark {

// Where a side's ZoneKey comes from; the county, SPC and UTM pop-ups each sit in their own
// group box, shown while the side's system reads them.
enum class ZoneSource {
    None,    // Geodetic: no zone
    County,  // the side's county pop-up
    SPCZone, // the side's State Plane zone pop-up
    UTMZone, // the side's UTM zone pop-up
    Fixed,   // one zone only, its key in the row
};

// One row of the system pop-ups: the SystemChoice text and the catalogue keys it names.
struct SystemChoiceRow {
    std::string_view text;
    std::string_view SystemKey;
    ZoneSource zone;
    std::string_view fixedZoneKey; // the ZoneKey when zone is ZoneSource::Fixed
};

// The SystemKeys are the catalogue's own spellings; the lookup ignores letter case, so any
// spelling would find the rows, but these also name them in messages. Geodetic names no zone.
// clang-format off
inline constexpr SystemChoiceRow kSystemChoiceRows[] = {
//   SystemChoice       SystemKey       ZoneKey from          fixed ZoneKey
    {kGeodetic,         "",             ZoneSource::None,    ""},
    {"County - WCCS",   kSystemWCCS,    ZoneSource::County,  ""},
    {"County - WisCRS", kSystemWisCRS,  ZoneSource::County,  ""},
    {"State Plane",     kSystemSPC,     ZoneSource::SPCZone, ""},
    {"UTM",             kSystemUTM,     ZoneSource::UTMZone, ""},
    {"Wis TM",          kSystemWTM,     ZoneSource::Fixed,   "Wis"},
};
// clang-format on
static_assert(std::size(kSystemChoiceRows) == 6);

// The rows of popFrSys and popToSys, in this order.
inline constexpr auto kSystemChoices = [] {
    std::array<std::string_view, std::size(kSystemChoiceRows)> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = kSystemChoiceRows[i].text;
    }
    return rows;
}();

// The rows of popIO (the IOMode).
inline constexpr std::string_view kFiles = "Files";
inline constexpr std::string_view kManualEntry = "Manual Entry";
inline constexpr std::array<std::string_view, 2> kIOModes = {kFiles, kManualEntry};

// The rows of popFrUnits and popToUnits. A UnitCode is the first character of one of them.
inline constexpr std::array<std::string_view, 3> kUnits = {"Meters", "Survey ft", "Int'l ft"};
inline constexpr std::string_view kMetersCode = kUnits[0].substr(0, 1);            // "M"
inline constexpr std::string_view kSurveyFootCode = kUnits[1].substr(0, 1);        // "S"
inline constexpr std::string_view kInternationalFootCode = kUnits[2].substr(0, 1); // "I"

// The rows of the State Plane and UTM zone pop-ups: the ZoneKeys of those systems.
inline constexpr std::array<std::string_view, 3> kSPCZones = {"North", "Central", "South"};
inline constexpr std::array<std::string_view, 2> kUTMZones = {"15", "16"};

// The row of a SystemChoice text (text equality, letter case ignored), or nullptr for a text
// that is none of the rows.
const SystemChoiceRow* findSystemChoice(std::string_view choice);

bool isGeodetic(std::string_view choice);

// The UnitCode of a units row: its first character.
std::string unitCode(std::string_view unitsRow);

// The selected rows of one side's system pop-up and of its three zone pop-ups.
struct SideChoices {
    std::string_view system;
    std::string_view county;
    std::string_view spcZone;
    std::string_view utmZone;
};

struct CatalogueKeys {
    std::string_view SystemKey;
    std::string_view ZoneKey;
};

// The catalogue keys that a side's choices name: the SystemKey of its system's row and the
// ZoneKey from the one zone pop-up that the system reads. Geodetic, and a text that is none
// of the rows, give two empty keys, which match no zone. The keys view the table or side.
CatalogueKeys catalogueKeys(const SideChoices& side);

} // namespace plinmark
