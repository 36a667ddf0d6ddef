// The reference points of tests/data: north, east, convergence and scale computed by PROJ.
// reference_points.csv holds points of the state in several zones (its comment lines name
// the release and each zone's definition); zone_points.csv four points near the edges of
// every zone's county or region, made by make_zone_points.py from zone_definitions.txt.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace plinmark::test {

struct ReferencePoint {
    std::string system, zone, projection, name;
    double latDms, lonDms; // packed DDD.MMSSsss, longitude positive west
    double north, east;    // m
    double convergenceDeg; // decimal degrees, positive east of the central meridian
    double scale;
};

// What one reading of a reference file gave: the points, and one message for each line
// that could not be read.
struct ReferenceFile {
    std::vector<ReferencePoint> points;
    std::vector<std::string> problems;
};

// Reads the text of a reference file. Blank lines and lines starting with '#' are
// comments; the first other line must be the column header; every further line is one
// point of ten cells. A line with another number of cells, or with a number cell that is
// not one number, gives no point and a message naming the line.
ReferenceFile parseReferencePoints(std::istream& in);

// The points of the shared file, read once. Every call fails the calling test for each
// line that could not be read, and when the file is missing.
const std::vector<ReferencePoint>& referencePoints();

// The points of zone_points.csv, read once, failing the calling test as referencePoints()
// does.
const std::vector<ReferencePoint>& zonePoints();

// The shared point of that name from reference_points.csv; throws, failing the calling test, when
// there is none.
const ReferencePoint& referencePoint(std::string_view name);

// The shortest text that reads back as value ("45.2212" for 45.2212): a reference value as
// a user types it or an input file holds it.
std::string numberText(double value);

} // namespace plinmark::test
