// Batch file conversion: every line of the input file into one line of the output file.
//
// Input lines: name, north or latitude, east or longitude, split at every comma without
// quoting or trimming; fields after the third are ignored. Numbers are read with Val
// (a period is the decimal point; a field that does not begin with a number reads 0).
// Latitude and longitude are packed DMS, longitude positive west; north and east are in
// the From unit.
//
// Output lines, fields joined by ", ", each line ended by EndOfLine:
//   grid result:     name, north, east ("########.0000", To unit), convergence as packed
//                    DMS ("+##.######"), scale factor ("#.##########")
//   geodetic result: name, latitude ("###.##########"), longitude ("###.0000000000"),
//                    both packed DMS
//
// A line with fewer than three fields is skipped and not counted: silently when it is
// empty or holds only blanks and tabs; otherwise the closing message reports how many such
// lines were skipped.
#pragma once

#include <cstdint>
#include <string_view>

#include "conversion/conversion_view.hpp"
#include "conversion/traffic_director.hpp"
#include "conversion/window_choices.hpp"

namespace plinmark {

inline constexpr std::string_view kNorthEastMask = "########.0000";
inline constexpr std::string_view kConvergenceMask = "+##.######";
inline constexpr std::string_view kScaleMask = "#.##########";
inline constexpr std::string_view kLatitudeMask = "###.##########";
inline constexpr std::string_view kLongitudeMask = "###.0000000000";

// The outcome of a batch that converted points lines and skipped skipped short ones, with
// its closing message.
ConvertOutcome batchCompleted(std::int64_t points, std::int64_t skipped);

// Converts choices.InFile into choices.OutFile with pipeline, then shows the outcome. The
// input is opened and its first block read before the output is emptied, so an input that
// cannot be opened or read leaves the output file as it was; a read error later leaves the
// lines written before it. A file not chosen, or an output file that is the input file
// itself (the open files compared, so by any path), is refused before the output is
// emptied. A file that cannot be opened, read, created or written raises IOException. A stop
// requested by a signal (StopRequested) raises Stopped: before the output is emptied (also
// while it opens), which then stays as it was; later at the next line, or where a read or
// write waits, once the output holds its whole lines and is closed. An output that fails as
// it closes raises its own IOException, stop or not. Either way nothing is shown and both
// streams are closed.
void convertFile(const PointPipeline& pipeline, const WindowChoices& choices, ConversionView& view);

} // namespace plinmark
