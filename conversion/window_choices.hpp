// The main window's choices as the conversion reads them when Convert is pressed:
// one value per control, named after it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/number_parse.hpp"

namespace plinmark {

struct WindowChoices {
    std::string popFrSys = "Geodetic"; // SystemChoice texts
    std::string popToSys = "Geodetic";
    std::string popIO = "Files"; // IOMode: "Files" or "Manual Entry"
    std::string popFrCounty = "Adams";
    std::string popToCounty = "Adams";
    std::string popFrSPCZone = "North";
    std::string popToSPCZone = "North";
    std::string popFrUTM = "15";
    std::string popToUTM = "15";
    std::string popFrUnits = "Meters";
    std::string popToUnits = "Meters";
    std::string txtFrNorth; // typed, untrimmed
    std::string txtFrEast;
    std::optional<std::filesystem::path> InFile; // none until chosen
    std::optional<std::filesystem::path> OutFile;
    NumberLocale locale; // the user's number locale, for the typed coordinates
};

} // namespace plinmark
