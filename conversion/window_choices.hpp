// The main window's choices as the conversion reads them when Convert is pressed:
// one value per control, named after it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/county_list.hpp"
#include "conversion/window_vocabulary.hpp"
#include "platform/number_parse.hpp"

namespace plinmark {

// Each pop-up starts at its first row.
struct WindowChoices {
    std::string popFrSys{kSystemChoices[0]}; // SystemChoice texts
    std::string popToSys{kSystemChoices[0]};
    std::string popIO{kIOModes[0]};
    std::string popFrCounty{kCountyList[0]};
    std::string popToCounty{kCountyList[0]};
    std::string popFrSPCZone{kSPCZones[0]};
    std::string popToSPCZone{kSPCZones[0]};
    std::string popFrUTM{kUTMZones[0]};
    std::string popToUTM{kUTMZones[0]};
    std::string popFrUnits{kUnits[0]};
    std::string popToUnits{kUnits[0]};
    std::string txtFrNorth; // typed, untrimmed
    std::string txtFrEast;
    std::optional<std::filesystem::path> InFile; // none until chosen
    std::optional<std::filesystem::path> OutFile;
    NumberLocale locale; // the user's number locale, for the typed coordinates

    // The system and zone choices of each side, viewing this record.
    SideChoices frSide() const { return {popFrSys, popFrCounty, popFrSPCZone, popFrUTM}; }
    SideChoices toSide() const { return {popToSys, popToCounty, popToSPCZone, popToUTM}; }

    // Chooses a side's system, units row and zone; a side reads only the zone pop-up of its
    // system, so the zone text fills all three.
    void chooseFrom(std::string_view system, std::string_view zone, std::string_view units) {
        popFrSys = system;
        popFrCounty = popFrSPCZone = popFrUTM = zone;
        popFrUnits = units;
    }
    void chooseTo(std::string_view system, std::string_view zone, std::string_view units) {
        popToSys = system;
        popToCounty = popToSPCZone = popToUTM = zone;
        popToUnits = units;
    }
};

} // namespace plinmark
