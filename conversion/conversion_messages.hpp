// The fixed texts that the conversion shows or raises, in one place.
#pragma once

#include <string_view>

namespace plinmark::ConversionMessage {

// Refusals of the Convert request.
inline constexpr std::string_view kBothGeodetic = "From and To systems can't both be Geodetic";
inline constexpr std::string_view kNotNumeric = "Please enter numeric values for coordinates.";
// Followed by the system key, a blank and the zone key.
inline constexpr std::string_view kZoneNotFound = "Zone not found: ";

// Refusals of a batch, before any file is changed.
inline constexpr std::string_view kNoInputFile = "No input file is chosen.";
inline constexpr std::string_view kNoOutputFile = "No output file is chosen.";
inline constexpr std::string_view kOutputIsInput =
    "The output file is the input file: choose another output file.";

// The closing message of a batch: kCompleted, EndOfLine, the count, kPointsProcessed; then,
// when short lines were skipped, EndOfLine, kLinesSkipped and their number.
inline constexpr std::string_view kCompleted = "Conversion completed.";
inline constexpr std::string_view kPointsProcessed = " points processed.";
inline constexpr std::string_view kLinesSkipped = "Lines skipped (fewer than three fields): ";

} // namespace plinmark::ConversionMessage
