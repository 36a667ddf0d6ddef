/*
 * Writes a converted typed point into the result fields through the view. For "NE.LL" the radians
 * become decimal degrees and then D_M_S texts. Otherwise the grid result is first scaled into the
 * To unit, then formatted with the masks and given its unit suffix. Each field is enabled before
 * its text is set.
 */
#include "conversion/display_results.hpp"

#include <string>

#include "conversion/traffic_director.hpp"
#include "conversion/window_vocabulary.hpp"
#include "geodesy/angles.hpp"
#include "platform/number_format.hpp"
#include "platform/text.hpp"

namespace plinmark {

namespace {

// TextEquals is the same comparison the unit codes use elsewhere, so "m" and "M" get the same
// suffix.
std::string_view unitSuffix(std::string_view UnitCode) {
    if (TextEquals(UnitCode, kMetersCode)) {
        return " m";
    }
    if (TextEquals(UnitCode, kSurveyFootCode)) {
        return " sft";
    }
    if (TextEquals(UnitCode, kInternationalFootCode)) {
        return " ift";
    }
    return "";
}

} // namespace

void Display_Results(DirectionCode direction, Coords& pt, const WindowChoices& choices,
                     ConversionView& view) {
    // Convergence and scale are neither enabled nor written here, so they keep whatever a previous
    // press put in them.
    if (direction == DirectionCode::GridToLatLon) {
        const double lat = RadToDD(pt.OutNorth);
        const double lon = RadToDD(pt.OutEast);
        const std::string latText = DDtoD_M_S(lat, 6);
        const std::string lonText = DDtoD_M_S(lon, 6);
        view.setResultEnabled(ResultField::txtToNorth, true);
        view.setResultEnabled(ResultField::txtToEast, true);
        view.setResultText(ResultField::txtToNorth, latText);
        view.setResultText(ResultField::txtToEast, lonText);
        return;
    }

    const SideUnit unit = sideUnitOf(choices.popToUnits);
    // This must run before Format, because it rewrites pt.OutNorth and pt.OutEast in place. For
    // example, 304.8 m in international feet becomes 1000.
    metersToUnit(unit, pt);
    const std::string_view suffix = unitSuffix(unit.UnitCode);
    const std::string conv = DDtoD_M_S(RadToDD(pt.Conv), 2);
    const std::string north = Format(pt.OutNorth, kResultLengthMask);
    const std::string east = Format(pt.OutEast, kResultLengthMask);
    const std::string scale = Format(pt.Scale, kResultScaleMask);

    view.setResultEnabled(ResultField::txtToNorth, true);
    view.setResultEnabled(ResultField::txtToEast, true);
    view.setResultEnabled(ResultField::txtToConv, true);
    view.setResultEnabled(ResultField::txtToScale, true);
    view.setResultText(ResultField::txtToNorth, north + std::string(suffix));
    view.setResultText(ResultField::txtToEast, east + std::string(suffix));
    view.setResultText(ResultField::txtToConv, conv);
    view.setResultText(ResultField::txtToScale, scale);
}

} // namespace plinmark
