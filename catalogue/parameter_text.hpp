// The labelled text of one zone's defining parameters, as the Parameters window shows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/zone_catalogue.hpp"

namespace plinmark {

// Looks the zone up and builds its lines, each followed by EndOfLine; nullopt when the
// key pair matches no zone ("Geodetic", which has no zone, included).
std::optional<std::string> ParametersText(const ParamTable& Param, std::string_view sys,
                                          std::string_view zone);

} // namespace plinmark
