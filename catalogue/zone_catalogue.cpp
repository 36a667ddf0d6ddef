#include "catalogue/zone_catalogue.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "catalogue/zone_table.hpp"
#include "platform/text.hpp"

namespace plinmark {

namespace {

// The last row of the catalogue; row 0 holds no zone.
constexpr std::size_t kLastRow = std::size(kZones);

} // namespace

void LoadAllParameters(ParamTable& Param) {
    Param.assign(kLastRow + 1, ZParams{});
    for (std::size_t r = 1; r <= kLastRow; ++r) {
        const ZoneRow& zone = kZones[r - 1];
        for (std::size_t c = 0; c < zone.size(); ++c) {
            Param[r][c] = std::string(zone[c]);
        }
    }
}

bool GetParameters(const ParamTable& Param, std::string_view sys, std::string_view zone,
                   ZParams& row) {
    if (TextEquals(sys, kGeodetic)) {
        return true; // the system without zones: row stays as the caller made it
    }
    // A table not yet loaded (or shorter than the catalogue) is scanned only as far as it goes.
    const std::size_t last = std::min(kLastRow, Param.empty() ? 0 : Param.size() - 1);
    for (std::size_t r = 1; r <= last; ++r) {
        const ZParams& candidate = Param[r];
        if (TextEquals(candidate[ParamColumn::System], sys) &&
            TextEquals(candidate[ParamColumn::Zone], zone)) {
            row = candidate;
            return true;
        }
    }
    // No zone: leave nothing in row that could pass for one.
    row = ZParams{};
    return false;
}

} // namespace plinmark
