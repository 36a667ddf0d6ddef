/*
 * Resolves the window's pop-up texts to rows of the system table and to catalogue keys, by a
 * linear search with TextEquals.
 */
#include "conversion/window_vocabulary.hpp"

#include "platform/text.hpp"

namespace plinmark {

const SystemChoiceRow* findSystemChoice(std::string_view choice) {
    // The search returns the first match in table order.
    for (const SystemChoiceRow& row : kSystemChoiceRows) {
        if (TextEquals(choice, row.text)) {
            return &row;
        }
    }
    return nullptr;
}

bool isGeodetic(std::string_view choice) {
    return TextEquals(choice, kGeodetic);
}

std::string unitCode(std::string_view unitsRow) {
    // For example, "Survey ft" gives "S".
    return Left(unitsRow, 1);
}

CatalogueKeys catalogueKeys(const SideChoices& side) {
    const SystemChoiceRow* row = findSystemChoice(side.system);
    // An unknown system text and a Geodetic row (ZoneSource::None) both end in two empty keys.
    if (row == nullptr) {
        return {};
    }
    switch (row->zone) {
    case ZoneSource::County:
        return {row->SystemKey, side.county};
    case ZoneSource::SPCZone:
        return {row->SystemKey, side.spcZone};
    case ZoneSource::UTMZone:
        return {row->SystemKey, side.utmZone};
    case ZoneSource::Fixed:
        return {row->SystemKey, row->fixedZoneKey};
    case ZoneSource::None:
        break;
    }
    return {};
}

} // namespace plinmark
