// Test doubles and helpers of the conversion suite.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/zone_catalogue.hpp"
#include "conversion/conversion_view.hpp"

namespace plinmark::test {

// Records everything the conversion writes to the window: the texts and flags of the result
// fields, the message boxes, and every call in order.
class RecordingView : public ConversionView {
public:
    void setResultText(ResultField field, const std::string& text) override {
        texts[field] = text;
        calls.push_back("text " + name(field) + " " + text);
    }
    void setResultEnabled(ResultField field, bool on) override {
        enabled[field] = on;
        calls.push_back(std::string(on ? "enable " : "disable ") + name(field));
    }
    void showMessage(const std::string& text) override {
        messages.push_back(text);
        calls.push_back("message " + text);
    }

    static std::string name(ResultField field) {
        switch (field) {
        case ResultField::txtToNorth:
            return "txtToNorth";
        case ResultField::txtToEast:
            return "txtToEast";
        case ResultField::txtToConv:
            return "txtToConv";
        case ResultField::txtToScale:
            return "txtToScale";
        }
        return "?";
    }

    std::map<ResultField, std::string> texts;
    std::map<ResultField, bool> enabled;
    std::vector<std::string> messages;
    std::vector<std::string> calls;
};

// The catalogue, loaded once for the whole suite.
inline const ParamTable& catalogue() {
    static const ParamTable table = [] {
        ParamTable t;
        LoadAllParameters(t);
        return t;
    }();
    return table;
}

inline ZParams zoneRow(std::string_view sys, std::string_view zone) {
    ZParams row{};
    GetParameters(catalogue(), sys, zone, row);
    return row;
}

// One point of tests/data/reference_points.csv, computed with PROJ 9.1.1 (see the README
// beside the shared copy): packed DMS, longitude positive west; metres; decimal degrees.
struct ReferencePoint {
    std::string system, zone, projection, name;
    double latDms, lonDms, north, east, convergenceDeg, scale;
};

inline std::vector<ReferencePoint> referencePoints() {
    std::ifstream in(std::filesystem::path(PLINMARK_TEST_DATA_DIR) / "reference_points.csv");
    std::vector<ReferencePoint> points;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("system,", 0) == 0) {
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        std::string cell;
        while (std::getline(cellStream, cell, ',')) {
            cells.push_back(cell);
        }
        if (cells.size() < 10) {
            continue;
        }
        points.push_back({cells[0], cells[1], cells[2], cells[3], std::stod(cells[4]),
                          std::stod(cells[5]), std::stod(cells[6]), std::stod(cells[7]),
                          std::stod(cells[8]), std::stod(cells[9])});
    }
    return points;
}

inline const ReferencePoint& referencePoint(std::string_view name) {
    static const std::vector<ReferencePoint> points = referencePoints();
    for (const auto& p : points) {
        if (p.name == name) {
            return p;
        }
    }
    throw std::runtime_error("no reference point " + std::string(name));
}

} // namespace plinmark::test
