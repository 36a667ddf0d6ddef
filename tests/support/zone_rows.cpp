/*
 * Loads the parameter table once, on first use, and finds zones in it by system and zone or by
 * projection code. Each lookup fails the calling test when nothing matches, and zoneRow then
 * returns a value-initialised row.
 */
#include "tests/support/zone_rows.hpp"

#include <gtest/gtest.h>

namespace plinmark::test {

const ParamTable& catalogue() {
    // A function-local static is initialised only on the first call, and C++ makes that
    // initialisation thread-safe.
    static const ParamTable table = [] {
        ParamTable param;
        LoadAllParameters(param);
        return param;
    }();
    return table;
}

ZParams zoneRow(std::string_view system, std::string_view zone) {
    ZParams row{};
    if (!GetParameters(catalogue(), system, zone, row)) {
        ADD_FAILURE() << "no zone \"" << system << "\" \"" << zone << "\" in the catalogue";
    }
    return row;
}

std::vector<ZParams> zonesOf(std::string_view projection) {
    std::vector<ZParams> rows;
    // Starts at 1, so the table's first row is never compared or returned.
    for (std::size_t r = 1; r < catalogue().size(); ++r) {
        if (catalogue()[r][ParamColumn::Projection] == projection) {
            rows.push_back(catalogue()[r]);
        }
    }
    if (rows.empty()) {
        ADD_FAILURE() << "no zone of projection \"" << projection << "\" in the catalogue";
    }
    return rows;
}

std::string zoneName(const ZParams& row) {
    return row[ParamColumn::System] + " " + row[ParamColumn::Zone];
}

} // namespace plinmark::test
