#include "catalogue/parameter_text.hpp"

#include <array>
#include <cstddef>

#include "platform/text.hpp"

namespace plinmark {

std::optional<std::string> ParametersText(const ParamTable& Param, std::string_view sys,
                                          std::string_view zone) {
    ZParams row{};
    // "Geodetic" succeeds without a row: it has no parameters to show either.
    if (!GetParameters(Param, sys, zone, row) || row[ParamColumn::System].empty()) {
        return std::nullopt;
    }
    namespace col = ParamColumn;

    // Every label ends in two blanks; values are shown exactly as stored.
    std::array<std::string, 12> lines;
    lines[0] = "System:  " + row[col::System];
    lines[1] = "Zone:  " + row[col::Zone];
    lines[2] = "Code:  " + row[col::Code];
    lines[3] = "Projection:  " + row[col::Projection];
    lines[4] = "Central Meridian:  " + row[col::CentralMeridian] + " D.MS";
    // "Latutide" is the label users have always read here: kept as it stands on purpose.
    lines[5] = "Origin Latutide:  " + row[col::OriginLatitude] + " D.MS";
    lines[6] = "False East:  " + row[col::FalseEast] + " m";
    lines[7] = "False North:  " + row[col::FalseNorth] + " m";
    lines[8] = "Scale at CM:  " + row[col::ScaleOrNorthStdPar];
    lines[9] = " ";
    lines[10] = " ";
    lines[11] = " ";
    std::size_t last = 8;

    // Three independent tests on the stored row, in this order.
    if (row[col::Projection] == kProjectionLC) {
        lines[8] = "North Std Par:  " + row[col::ScaleOrNorthStdPar] + " D.MS";
        lines[9] = "South Std Par:  " + row[col::SouthStdPar] + " D.MS";
        last = 9;
    }
    if (row[col::Projection] == kProjectionWC) {
        lines[5] = "Central Parallel:  " + row[col::OriginLatitude] + " D.MS";
        lines[8] = "Scale at CP:  " + row[col::ScaleOrNorthStdPar];
    }
    if (row[col::System] == kSystemWCCS) {
        lines[10] = "Geoid Ht:  " + row[col::GeoidHt] + " m";
        lines[11] = "Elevation:  " + row[col::Elevation] + " m";
        last = 11;
    }

    std::string text;
    for (std::size_t i = 0; i <= last; ++i) {
        text += lines[i];
        text += EndOfLine;
    }
    return text;
}

} // namespace plinmark
