/*
 * Turns the window's choices into a request for the dispatcher, or refuses the press through the
 * view. prepareConvertRequest runs the checks and zone lookups in a fixed order, and each failure
 * shows exactly one refused outcome and returns nullopt. btnConvert_Action passes a request to
 * TrafficDirector only when it is present, so the dispatcher never runs after a refusal has been
 * shown.
 */
#include "conversion/convert_request.hpp"

#include <utility>

#include "conversion/conversion_messages.hpp"
#include "conversion/traffic_director.hpp"
#include "conversion/window_vocabulary.hpp"
#include "platform/number_parse.hpp"
#include "platform/text.hpp"

namespace plinmark {

namespace {

// Fills row from the catalogue; on failure shows the message that names the keys.
bool lookUp(const ParamTable& Param, CatalogueKeys keys, ZParams& row, ConversionView& view) {
    if (GetParameters(Param, keys.SystemKey, keys.ZoneKey, row)) {
        return true;
    }
    // With system key X and zone key Y, the refusal reads "Zone not found: X Y".
    std::string message(ConversionMessage::kZoneNotFound);
    message += keys.SystemKey;
    message += ' ';
    message += keys.ZoneKey;
    view.showOutcome(ConvertOutcome::refused(std::move(message)));
    return false;
}

} // namespace

std::optional<ConvertRequest> prepareConvertRequest(const WindowChoices& choices,
                                                    const ParamTable& Param, ConversionView& view) {
    ConvertRequest request;

    // Checked first, so this refusal wins over non-numeric typed texts.
    if (isGeodetic(choices.popFrSys) && isGeodetic(choices.popToSys)) {
        view.showOutcome(ConvertOutcome::refused(std::string(ConversionMessage::kBothGeodetic)));
        return std::nullopt;
    }
    // In Files mode the typed texts are not read at all, because the batch takes its numbers from
    // the input file.
    if (!TextEquals(choices.popIO, kFiles)) {
        // The east text is not tested once the north text has failed.
        if (!IsNumeric(choices.txtFrNorth, choices.locale) ||
            !IsNumeric(choices.txtFrEast, choices.locale)) {
            view.showOutcome(ConvertOutcome::refused(std::string(ConversionMessage::kNotNumeric)));
            return std::nullopt;
        }
    }
    // A Geodetic side needs no lookup, so its row stays empty. The From lookup comes first, so
    // when both lookups would fail, only the From message is shown.
    if (!isGeodetic(choices.popFrSys)) {
        if (!lookUp(Param, catalogueKeys(choices.frSide()), request.ZParamsFr, view)) {
            return std::nullopt;
        }
    }
    if (!isGeodetic(choices.popToSys)) {
        if (!lookUp(Param, catalogueKeys(choices.toSide()), request.ZParamsTo, view)) {
            return std::nullopt;
        }
    }

    // Both sides Geodetic was refused above, so a Geodetic From side here always means a grid To
    // side.
    if (isGeodetic(choices.popFrSys)) {
        request.direction = DirectionCode::LatLonToGrid;
    } else if (isGeodetic(choices.popToSys)) {
        request.direction = DirectionCode::GridToLatLon;
    } else {
        request.direction = DirectionCode::GridToGrid;
    }
    return request;
}

void btnConvert_Action(const WindowChoices& choices, const ParamTable& Param,
                       ConversionView& view) {
    const std::optional<ConvertRequest> request = prepareConvertRequest(choices, Param, view);
    // An empty optional means the refusal has already been shown, so there is nothing left to do.
    if (request) {
        TrafficDirector(request->direction, request->ZParamsFr, request->ZParamsTo, choices, view);
    }
}

} // namespace plinmark
