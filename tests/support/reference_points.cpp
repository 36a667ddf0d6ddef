/*
 * Reads the CSV reference files into points, collecting one message for each unreadable line
 * instead of stopping at the first. Each shared file is parsed at most once, into a function-local
 * static. Every accessor call reports that file's stored problems again as failures of whichever
 * test is calling, so a broken file fails each test that uses it. referencePoint searches only
 * reference_points.csv, and numberText turns a value back into the shortest text that reads back
 * as it.
 */
#include "tests/support/reference_points.hpp"

#include <array>
#include <charconv>
#include <fstream>
#include <istream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/number_parse.hpp"
#include "platform/text.hpp"
#include "tests/support/test_data.hpp"

namespace plinmark::test {
namespace {

constexpr std::string_view kHeader =
    "system,zone,projection,name,lat_dms,lon_dms,north_m,east_m,convergence_deg,scale";
constexpr std::size_t kCells = 10;
constexpr std::size_t kFirstNumber = 4; // cells 4 to 9 are numbers

// A missing file gives no points and a single problem, so callers report it like any parse error
// instead of throwing.
ReferenceFile readSharedFile(const char* name) {
    const std::filesystem::path path = testDataDir() / name;
    std::ifstream in(path);
    if (!in) {
        return {{}, {"cannot open " + path.string()}};
    }
    return parseReferencePoints(in);
}

// The points of a file read once; fails the calling test for each of its problems.
const std::vector<ReferencePoint>& pointsOf(const ReferenceFile& file) {
    for (const std::string& problem : file.problems) {
        ADD_FAILURE() << problem;
    }
    return file.points;
}

} // namespace

ReferenceFile parseReferencePoints(std::istream& in) {
    ReferenceFile file;
    const NumberLocale periodDecimal;
    bool headerSeen = false;
    // Counts every physical line, comments and blanks included, so a message names the line as an
    // editor shows it.
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') { // a checkout with CRLF line ends
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = "reference line " + std::to_string(lineNumber) + ": ";
        // The first non-comment line is taken as the header even when it does not match; a
        // mismatch is reported, the line is skipped, and later lines are still read as points.
        if (!headerSeen) {
            headerSeen = true;
            if (line != kHeader) {
                file.problems.push_back(where + "not the column header: " + line);
            }
            continue;
        }
        const std::vector<std::string> cells = Split(line, ",");
        // A wrong cell count stops the loop before any index is read, so cells[i] stays in range;
        // for example, a line of nine cells fails at once.
        bool numbers = cells.size() == kCells;
        for (std::size_t i = kFirstNumber; numbers && i < kCells; ++i) {
            numbers = IsNumeric(cells[i], periodDecimal);
        }
        if (!numbers) {
            file.problems.push_back(where + "not ten cells ending in six numbers: " + line);
            continue;
        }
        // Cells 4 to 9 have already passed IsNumeric with the period-decimal locale, so each Val
        // call here gets text holding one number.
        file.points.push_back({cells[0], cells[1], cells[2], cells[3], Val(cells[4]), Val(cells[5]),
                               Val(cells[6]), Val(cells[7]), Val(cells[8]), Val(cells[9])});
    }
    if (!headerSeen) {
        file.problems.push_back("reference file without a column header");
    }
    return file;
}

const std::vector<ReferencePoint>& referencePoints() {
    static const ReferenceFile file = readSharedFile("reference_points.csv");
    return pointsOf(file);
}

const std::vector<ReferencePoint>& zonePoints() {
    static const ReferenceFile file = readSharedFile("zone_points.csv");
    return pointsOf(file);
}

const ReferencePoint& referencePoint(std::string_view name) {
    for (const ReferencePoint& p : referencePoints()) {
        if (p.name == name) {
            return p;
        }
    }
    throw std::invalid_argument("no reference point " + std::string(name));
}

std::string numberText(double value) {
    std::array<char, 32> text{};
    // The shortest round-trip form of any double fits well within 32 characters, so ptr marks the
    // end of the written text.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

} // namespace plinmark::test
