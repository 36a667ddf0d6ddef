#include "conversion/convert_request.hpp"

#include <string_view>

#include "conversion/conversion_messages.hpp"
#include "conversion/traffic_director.hpp"
#include "platform/number_parse.hpp"
#include "platform/text.hpp"

namespace plinmark {

namespace {

struct CatalogueKeys {
    std::string_view SystemKey;
    std::string_view ZoneKey;
};

// The catalogue keys of one side that is not Geodetic. A system text outside the pop-up's
// rows gives empty keys, which match no zone.
CatalogueKeys sideKeys(std::string_view system, std::string_view county,
                       std::string_view spcZone, std::string_view utmZone) {
    if (TextEquals(system, "County - WCCS")) {
        return {"WCCS", county};
    }
    if (TextEquals(system, "County - WisCRS")) {
        return {"WisCRS", county};
    }
    if (TextEquals(system, "State Plane")) {
        return {"SPC", spcZone};
    }
    if (TextEquals(system, "UTM")) {
        return {"UTM", utmZone};
    }
    if (TextEquals(system, "Wis TM")) {
        return {"WTM", "Wis"};
    }
    return {};
}

bool isGeodetic(std::string_view system) { return TextEquals(system, "Geodetic"); }

// Fills row from the catalogue; on failure shows the message that names the keys.
bool lookUp(const ParamTable& Param, CatalogueKeys keys, ZParams& row, ConversionView& view) {
    if (GetParameters(Param, keys.SystemKey, keys.ZoneKey, row)) {
        return true;
    }
    std::string message(ConversionMessage::kZoneNotFound);
    message += keys.SystemKey;
    message += ' ';
    message += keys.ZoneKey;
    view.showMessage(message);
    return false;
}

} // namespace

std::optional<ConvertRequest> prepareConvertRequest(const WindowChoices& choices,
                                                    const ParamTable& Param,
                                                    ConversionView& view) {
    ConvertRequest request;

    if (isGeodetic(choices.popFrSys) && isGeodetic(choices.popToSys)) {
        view.showMessage(std::string(ConversionMessage::kBothGeodetic));
        return std::nullopt;
    }
    if (!TextEquals(choices.popIO, "Files")) {
        // The east text is not tested once the north text has failed.
        if (!IsNumeric(choices.txtFrNorth, choices.locale) ||
            !IsNumeric(choices.txtFrEast, choices.locale)) {
            view.showMessage(std::string(ConversionMessage::kNotNumeric));
            return std::nullopt;
        }
    }
    if (!isGeodetic(choices.popFrSys)) {
        const CatalogueKeys keys = sideKeys(choices.popFrSys, choices.popFrCounty,
                                            choices.popFrSPCZone, choices.popFrUTM);
        if (!lookUp(Param, keys, request.ZParamsFr, view)) {
            return std::nullopt;
        }
    }
    if (!isGeodetic(choices.popToSys)) {
        const CatalogueKeys keys = sideKeys(choices.popToSys, choices.popToCounty,
                                            choices.popToSPCZone, choices.popToUTM);
        if (!lookUp(Param, keys, request.ZParamsTo, view)) {
            return std::nullopt;
        }
    }

    if (isGeodetic(choices.popFrSys)) {
        request.DirectionCode = kLatLonToGrid;
    } else if (isGeodetic(choices.popToSys)) {
        request.DirectionCode = kGridToLatLon;
    } else {
        request.DirectionCode = kGridToGrid;
    }
    return request;
}

void btnConvert_Action(const WindowChoices& choices, const ParamTable& Param,
                       ConversionView& view) {
    const std::optional<ConvertRequest> request = prepareConvertRequest(choices, Param, view);
    if (request) {
        TrafficDirector(request->DirectionCode, request->ZParamsFr, request->ZParamsTo,
                        choices, view);
    }
}

} // namespace plinmark
