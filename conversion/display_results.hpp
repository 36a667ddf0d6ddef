// The result of a typed point in the four result fields of the main window.
#pragma once

#include <string_view>

#include "conversion/conversion_view.hpp"
#include "conversion/traffic_director.hpp"
#include "conversion/window_choices.hpp"
#include "geodesy/records.hpp"

namespace plinmark {

// Number masks of the result fields.
inline constexpr std::string_view kResultLengthMask = "##,###,###.0000";
inline constexpr std::string_view kResultScaleMask = "#.00000\\ 00000";

// GridToLatLon ("NE.LL"): latitude and longitude (OutNorth, OutEast, radians) as D_M_S
// texts with six decimals of seconds in txtToNorth and txtToEast; txtToConv and txtToScale
// untouched.
// Any other direction: north and east brought into the unit of choices.popToUnits as the
// batch brings them (metersToUnit; pt's OutNorth and OutEast change), with thousands
// separators, four decimals and the unit suffix (" m", " sft", " ift", none for another
// code); the convergence as a D_M_S text with two decimals; the scale factor with ten
// decimals in two groups of five.
void Display_Results(DirectionCode direction, Coords& pt, const WindowChoices& choices,
                     ConversionView& view);

} // namespace plinmark
